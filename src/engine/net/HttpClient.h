#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/FormFile.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// A blocking HTTP(S) client over libcurl for one sequence of requests (one upload, say): the same
// headers go with every request. Run it off the main thread. Peers are verified against the
// system's certificate store, redirects are never followed (they could carry a query with
// credentials to another host) and nothing here logs an address.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sent with every following request ("Accept", "application/json").
    void SetHeader(std::string name, std::string value);
    // How long a connection may take to open, and how long a transfer may stall (no byte moving)
    // before it is given up. Defaults: 15 s and 30 s.
    void SetTimeouts(std::chrono::seconds connect, std::chrono::seconds stall);

    HttpResponse Post(const std::string& url, std::string_view body, std::string_view contentType);
    HttpResponse PostEmpty(const std::string& url);
    HttpResponse PostForm(const std::string& url, const std::vector<FormFile>& parts);

    // Percent-encoding of a query value: everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);
    // True for an https:// address, or an http:// one on this machine (127.0.0.1, [::1], localhost),
    // where nothing crosses a network.
    static bool IsSafeAddress(std::string_view url);

private:
    struct Body;
    HttpResponse Perform(const std::string& url, const Body& body);

    void* _curl;  // CURL*
    std::vector<std::pair<std::string, std::string>> _headers;
    std::chrono::seconds _connectTimeout{15};
    std::chrono::seconds _stallTimeout{30};
};

}  // namespace engine
