/*
 * Runs one HTTPS form post on curl's non-blocking multi interface. Start checks the address, sets
 * up the handles and makes the first Poll; further Polls move the transfer on until Finish records
 * the outcome and frees the curl state. Failures at any stage end in Finish too, so a caller
 * handles them all by reading the response of a finished post.
 */
#include "engine/host/HttpFormPost.h"

#include <cctype>

#include "engine/host/CurlLibrary.h"
#include "engine/platform/PercentEncoding.h"

namespace vx {

namespace {

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

}  // namespace

// The curl side of one transfer. It lives on the heap at a fixed address because curl keeps
// pointers to it and to its form text.
struct HttpFormPost::Curl {
    const CurlLibrary& lib;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string url;
    std::string form;  // must outlive the transfer: curl reads it as it sends
    bool tooLarge = false;
    // Points into the owning post, which therefore has to outlive this object.
    HttpResponse* response = nullptr;

    explicit Curl(const CurlLibrary& library) : lib(library) {}
    // The easy handle leaves the multi handle before either is freed, the order curl requires. The
    // null tests cover a start that failed halfway.
    ~Curl() {
        if (multi && easy) lib.multiRemoveHandle(multi, easy);
        if (easy) lib.easyCleanup(easy);
        if (multi) lib.multiCleanup(multi);
    }

    // Returning fewer bytes than offered makes curl fail the transfer; tooLarge lets Poll tell
    // this case from other errors. With the 65536-byte limit, 65000 bytes held plus 536 more fit,
    // but 537 more abort.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Curl*>(user);
        const size_t n = size * count;
        if (self->response->body.size() + n > kMaxBodyBytes) {
            self->tooLarge = true;
            return 0;  // aborts the transfer
        }
        self->response->body.append(data, n);
        return n;
    }
};

std::string HttpFormPost::EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        AppendPercentEncoded(out, name);
        out += '=';
        AppendPercentEncoded(out, value);
    }
    return out;
}

// Splits at the first colon, so a second one lands in the port and fails the digit test. A host
// such as "example.com:8443" passes; '@' or '/' in the name does not. The port is checked for one
// to five digits, not for its numeric range.
std::string HttpFormPost::HttpsUrl(std::string_view host, std::string_view path) {
    if (host.empty() || path.empty() || path.front() != '/') return {};
    std::string_view name = host, port;
    if (auto colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5) return {};
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    }
    if (name.empty() || name.front() == '.' || name.front() == '-') return {};
    for (char c : name)
        if (!IsHostChar(c)) return {};
    // The cast keeps bytes above 127 from reading as negative and being refused as control
    // characters.
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == '#' || c == '\\' || c == 0x7f) return {};
    return "https://" + std::string(host) + std::string(path);
}

// Never returns null: when the post cannot start, the result is already done and carries the
// error.
std::unique_ptr<HttpFormPost> HttpFormPost::Start(const std::string& url, const Fields& fields,
                                                  float timeoutSeconds) {
    std::unique_ptr<HttpFormPost> post(new HttpFormPost());
    if (url.rfind("https://", 0) != 0) {
        post->Finish(false, "only https:// addresses are allowed: " + url);
        return post;
    }
    std::string error;
    const CurlLibrary* lib = CurlLibrary::Get(&error);
    if (!lib) {
        post->Finish(false, error);
        return post;
    }
    post->m_curl = std::make_unique<Curl>(*lib);
    Curl& c = *post->m_curl;
    c.url = url;
    c.form = EncodeForm(fields);
    c.response = &post->m_response;
    c.easy = lib->easyInit();
    c.multi = lib->multiInit();
    if (!c.easy || !c.multi) {
        post->Finish(false, "the HTTP client could not start");
        return post;
    }
    // Zero, negative, NaN and values from 600 up fall back to 15 seconds; 2.5 becomes 2500 ms.
    const long timeoutMs = timeoutSeconds > 0 && timeoutSeconds < 600
                               ? static_cast<long>(timeoutSeconds * 1000)
                               : 15000;
    // The setter is variadic and converts nothing, so numbers must be passed as long, hence the L
    // suffixes and the cast.
    lib->easySetopt(c.easy, CURLOPT_URL, c.url.c_str());
    lib->easySetopt(c.easy, CURLOPT_PROTOCOLS_STR, "https");
    lib->easySetopt(c.easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib->easySetopt(c.easy, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(c.easy, CURLOPT_MAXREDIRS, 3L);
    lib->easySetopt(c.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(c.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(c.easy, CURLOPT_POST, 1L);
    lib->easySetopt(c.easy, CURLOPT_POSTFIELDS, c.form.c_str());
    lib->easySetopt(c.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(c.form.size()));
    lib->easySetopt(c.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib->easySetopt(c.easy, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(c.easy, CURLOPT_WRITEFUNCTION, &Curl::Write);
    lib->easySetopt(c.easy, CURLOPT_WRITEDATA, &c);
    if (lib->multiAddHandle(c.multi, c.easy) != CURLM_OK) {
        post->Finish(false, "the HTTP client could not start");
        return post;
    }
    // Gets the request moving without waiting for the next frame. It may finish the post and free
    // the state behind c, so c must not be used after it.
    post->Poll();
    return post;
}

HttpFormPost::~HttpFormPost() = default;

bool HttpFormPost::Poll() {
    // Also protects the next line, as m_curl is null once the post is done.
    if (m_done) return true;
    Curl& c = *m_curl;
    int running = 0;
    if (c.lib.multiPerform(c.multi, &running) != CURLM_OK) {
        Finish(false, "the HTTP transfer failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = c.lib.multiInfoRead(c.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            // Read before Finish, which destroys the handle. An HTTP error such as 404 still
            // arrives here and counts as ok; callers judge by status.
            c.lib.easyGetinfo(c.easy, CURLINFO_RESPONSE_CODE, &m_response.status);
            Finish(true, {});
        } else if (c.tooLarge) {
            Finish(false, "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        } else {
            Finish(false, c.lib.easyStrerror(code));
        }
        // Finish has freed c and the message, so the loop must not go round again.
        return true;
    }
    return false;
}

void HttpFormPost::Finish(bool ok, std::string error) {
    m_done = true;
    m_response.ok = ok;
    m_response.error = std::move(error);
    // A partial body is dropped, so a failed post never exposes half a reply.
    if (!ok) m_response.body.clear();
    m_curl.reset();
}

}  // namespace vx
