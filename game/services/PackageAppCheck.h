#pragma once
// Whether another app is installed on the device. The game offers nothing that depends on
// another app, so no package is ever reported present.

#include <string_view>

class PackageAppCheck {
  public:
    static bool CheckPackageAppIsPresent(std::string_view /*package*/) { return false; }
};
