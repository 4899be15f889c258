/*
 * Sends blocking POST requests through one libcurl easy handle that lives as long as the client.
 * The three Post methods each describe their payload in a Body and pass it to Perform, which
 * checks the address, sets the options anew, runs the transfer and fills in the response. Failures
 * come back in transportError instead of being thrown, so callers look there before trusting the
 * status. The handle is shared by all requests, so one client must not be used from two threads at
 * once.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine {

namespace {

void GlobalInit() {
    // Clients may be created on several threads, while libcurl's global setup should run once
    // before other use; call_once makes latecomers wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Libcurl may call this many times per response, so it appends. Returning any other number than
// the bytes offered would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Holds views and a pointer, not copies. The caller's data has to outlive Perform, which it does
// because the call blocks.
struct HttpClient::Body {
    enum class Kind { Empty, Bytes, Form } kind = Kind::Empty;
    std::string_view bytes;
    std::string_view contentType;
    const std::vector<FormFile>* parts = nullptr;
};

HttpClient::HttpClient() {
    GlobalInit();
    // May be null on failure; Perform then reports it as a transport error.
    _curl = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (_curl) curl_easy_cleanup(static_cast<CURL*>(_curl));
}

void HttpClient::SetHeader(std::string name, std::string value) {
    _headers.emplace_back(std::move(name), std::move(value));
}

void HttpClient::SetTimeouts(std::chrono::seconds connect, std::chrono::seconds stall) {
    _connectTimeout = connect;
    _stallTimeout = stall;
}

HttpResponse HttpClient::Post(const std::string& url, std::string_view body, std::string_view contentType) {
    Body request;
    request.kind = Body::Kind::Bytes;
    request.bytes = body;
    request.contentType = contentType;
    return Perform(url, request);
}

HttpResponse HttpClient::PostEmpty(const std::string& url) { return Perform(url, Body{}); }

HttpResponse HttpClient::PostForm(const std::string& url, const std::vector<FormFile>& parts) {
    Body request;
    request.kind = Body::Kind::Form;
    request.parts = &parts;
    return Perform(url, request);
}

HttpResponse HttpClient::Perform(const std::string& url, const Body& body) {
    HttpResponse response;
    CURL* curl = static_cast<CURL*>(_curl);
    if (!curl) {
        response.transportError = "the HTTP client could not be created";
        return response;
    }
    if (!IsSafeAddress(url)) {
        response.transportError = "refused: only https, or http on this machine";
        return response;
    }
    // Clears the options of the previous request but keeps open connections, so a sequence of
    // requests to one host can reuse them.
    curl_easy_reset(curl);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which would be unsuitable off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectTimeout.count()));
    // Gives up when the speed stays below 1 byte per second for the stall time. There is no limit
    // on the total duration, so a long upload may go on while bytes move.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(_stallTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : _headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // Without this curl waits for a "100 Continue" before sending larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    switch (body.kind) {
        case Body::Kind::Empty:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // Without a body set here, libcurl would try to read one through its read callback, by
            // default from standard input.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            break;
        case Body::Kind::Bytes:
            headers = curl_slist_append(headers, ("Content-Type: " + std::string(body.contentType)).c_str());
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.bytes.data());
            // The explicit size lets the body contain zero bytes and spares the view a terminator.
            // Libcurl does not copy this buffer.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.bytes.size()));
            break;
        case Body::Kind::Form:
            mime.reset(curl_mime_init(curl));
            for (const FormFile& file : *body.parts) {
                curl_mimepart* part = curl_mime_addpart(mime.get());
                curl_mime_name(part, file.partName.c_str());
                curl_mime_filename(part, file.fileName.c_str());
                curl_mime_type(part, file.contentType.c_str());
                // Unlike POSTFIELDS, this copies the bytes into the form, so large files take up
                // memory twice during the request.
                curl_mime_data(part, file.bytes.data(), file.bytes.size());
            }
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
            break;
    }
    // Takes ownership only after the last append, because appending may return a new list head.
    // The list has to stay alive until the transfer ends.
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    const CURLcode code = curl_easy_perform(curl);
    // An HTTP error such as 404 is still CURLE_OK here and keeps its status and body. When the
    // transfer itself fails, any partly received body is thrown away.
    if (code != CURLE_OK) {
        response.transportError = error[0] != '\0' ? std::string(error) : curl_easy_strerror(code);
        response.status = 0;
        response.body.clear();
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    // The options point into this frame's buffers: drop them before they go.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    return response;
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // The unsigned type matters: a byte above 0x7F held in a signed char would give a negative
    // index into kDigits. A space (0x20) becomes "%20", and the byte 0xC3 becomes "%C3".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(kDigits[c >> 4]);
            encoded.push_back(kDigits[c & 0x0F]);
        }
    }
    return encoded;
}

bool HttpClient::IsSafeAddress(std::string_view url) {
    // The comparison is case-sensitive, and the size test turns down a bare scheme with nothing
    // after its 8 characters.
    if (StartsWith(url, "https://")) return url.size() > 8;
    if (!StartsWith(url, "http://")) return false;
    const std::string_view rest = url.substr(7);
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
        if (StartsWith(rest, host)) {
            const std::string_view after = rest.substr(host.size());
            // The host name must end here. Without this test a longer name that merely begins with
            // localhost, such as localhostile, would match.
            if (after.empty() || after[0] == ':' || after[0] == '/' || after[0] == '?') return true;
        }
    }
    return false;
}

}  // namespace engine
