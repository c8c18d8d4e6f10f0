#include "engine/host/HttpFormPost.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace vx {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

}  // namespace

struct HttpFormPost::Curl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string url;
    std::string form;  // must outlive the transfer: curl reads it as it sends
    bool tooLarge = false;
    HttpResponse* response = nullptr;

    ~Curl() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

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
    GlobalInit();
    std::string out;
    auto escape = [&](const std::string& s) {
        char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
        if (e) {
            out += e;
            curl_free(e);
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        escape(name);
        out += '=';
        escape(value);
    }
    return out;
}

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
    for (char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == '#' || c == '\\' || c == 0x7f) return {};
    return "https://" + std::string(host) + std::string(path);
}

std::unique_ptr<HttpFormPost> HttpFormPost::Start(const std::string& url, const Fields& fields,
                                                  float timeoutSeconds) {
    std::unique_ptr<HttpFormPost> post(new HttpFormPost());
    if (url.rfind("https://", 0) != 0) {
        post->Finish(false, "only https:// addresses are allowed: " + url);
        return post;
    }
    GlobalInit();
    post->m_curl = std::make_unique<Curl>();
    Curl& c = *post->m_curl;
    c.url = url;
    c.form = EncodeForm(fields);
    c.response = &post->m_response;
    c.easy = curl_easy_init();
    c.multi = curl_multi_init();
    if (!c.easy || !c.multi) {
        post->Finish(false, "the HTTP client could not start");
        return post;
    }
    const long timeoutMs = timeoutSeconds > 0 && timeoutSeconds < 600
                               ? static_cast<long>(timeoutSeconds * 1000)
                               : 15000;
    curl_easy_setopt(c.easy, CURLOPT_URL, c.url.c_str());
    curl_easy_setopt(c.easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c.easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(c.easy, CURLOPT_POSTFIELDS, c.form.c_str());
    curl_easy_setopt(c.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(c.form.size()));
    curl_easy_setopt(c.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.easy, CURLOPT_WRITEFUNCTION, &Curl::Write);
    curl_easy_setopt(c.easy, CURLOPT_WRITEDATA, &c);
    if (curl_multi_add_handle(c.multi, c.easy) != CURLM_OK) {
        post->Finish(false, "the HTTP client could not start");
        return post;
    }
    post->Poll();
    return post;
}

HttpFormPost::~HttpFormPost() = default;

bool HttpFormPost::Poll() {
    if (m_done) return true;
    Curl& c = *m_curl;
    int running = 0;
    if (curl_multi_perform(c.multi, &running) != CURLM_OK) {
        Finish(false, "the HTTP transfer failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &m_response.status);
            Finish(true, {});
        } else if (c.tooLarge) {
            Finish(false, "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        } else {
            Finish(false, curl_easy_strerror(code));
        }
        return true;
    }
    return false;
}

void HttpFormPost::Finish(bool ok, std::string error) {
    m_done = true;
    m_response.ok = ok;
    m_response.error = std::move(error);
    if (!ok) m_response.body.clear();
    m_curl.reset();
}

}  // namespace vx
