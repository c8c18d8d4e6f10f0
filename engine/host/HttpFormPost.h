#pragma once
// A form post over HTTPS that never blocks the frame: start it, then poll it once a frame until
// it has finished. Only https:// URLs are accepted (redirects too), the peer's certificate and
// host name are verified, and every field is URL-encoded.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

struct HttpResponse {
    bool ok = false;    // the transfer finished (any HTTP status)
    std::string error;  // why it did not, when !ok
    long status = 0;    // the HTTP status code
    std::string body;
};

class HttpFormPost {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Replies larger than this are cut off with an error: a switch document is tiny.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    // Starts the post; a URL that is not https:// finishes at once with an error.
    static std::unique_ptr<HttpFormPost> Start(const std::string& url, const Fields& fields,
                                               float timeoutSeconds = 15.0f);
    ~HttpFormPost();
    HttpFormPost(const HttpFormPost&) = delete;
    HttpFormPost& operator=(const HttpFormPost&) = delete;

    // Advances the transfer without waiting; true once it has finished.
    bool Poll();
    bool Done() const { return m_done; }
    const HttpResponse& Response() const { return m_response; }

    // "a=1&b=x%20y": each name and value escaped as a URL-encoded form needs.
    static std::string EncodeForm(const Fields& fields);
    // "https://<host><path>" when host is a plain host name or address with an optional port
    // (letters, digits, '-', '.', and ":<digits>") and path starts with '/'; empty otherwise,
    // so a setting can never smuggle a scheme, credentials or another path into the URL.
    static std::string HttpsUrl(std::string_view host, std::string_view path);

  private:
    HttpFormPost() = default;
    void Finish(bool ok, std::string error);
    struct Curl;
    std::unique_ptr<Curl> m_curl;
    bool m_done = false;
    HttpResponse m_response;
};

}  // namespace vx
