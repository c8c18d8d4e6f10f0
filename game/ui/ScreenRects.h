#pragma once
// Where the things that move over the flight screen are drawn, in canvas units ([x, y, width,
// height], origin at the centre, y up), for the snapshot key game.screenRects: the boost ring,
// the rank label, the coin pop, the landing bonus, the rocket and the shop's capsules and galaxy
// buttons, each while it is shown. The layout is checked against these (the score and the bonus
// texts never covered, the rocket on the pad clear of the shop).

#include <nlohmann/json_fwd.hpp>

nlohmann::json ScreenRects();
