/*
 * Sends real requests over loopback sockets and compares what the server received with what the
 * client was given. The calls block until there is an outcome, so the list of received requests
 * can be read right after each one. An outcome is either an answer with a status, which may be a
 * failure, or a transport error with status 0. The last cases cover what the client declines to
 * do: follow a redirect, or speak plain http to another machine.
 */
#include <gmock/gmock.h>

#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::FormFile;
using engine::HttpClient;
using engine::HttpResponse;
using test_support::DroppingServer;
using test_support::LocalHttpServer;

TEST(HttpClientTest, PostSendsTheBodyTypeAndHeadersAndReadsTheAnswer) {
    LocalHttpServer server;
    server.SetHandler([](const LocalHttpServer::Request&) {
        return LocalHttpServer::Answer{201, R"({"id":"c1"})", "application/json"};
    });
    HttpClient client;
    client.SetHeader("Accept", "application/json");
    const HttpResponse response =
        client.Post(server.Address() + "/1/cards?idList=L", R"({"a":1})", "application/json");

    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, R"({"id":"c1"})");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/1/cards");
    // The query is split off from the path and parsed, so the path above is compared without it.
    EXPECT_EQ(requests[0].params.find("idList")->second, "L");
    EXPECT_EQ(requests[0].body, R"({"a":1})");
    EXPECT_EQ(requests[0].headers.at("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].headers.at("Accept"), "application/json");
}

TEST(HttpClientTest, FormPartsArriveWithTheirNamesFileNamesTypesAndBytes) {
    LocalHttpServer server;
    HttpClient client;
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. Three odd bytes, a space and "zip" make 7.
    std::string binary("\0\x01\xff zip", 7);
    const HttpResponse response =
        client.PostForm(server.Address() + "/up", {{"file", "t_player.log.zip", binary, "application/zip"}});

    EXPECT_TRUE(response.Succeeded());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].parts.size(), 1u);
    EXPECT_EQ(requests[0].parts[0].name, "file");
    EXPECT_EQ(requests[0].parts[0].fileName, "t_player.log.zip");
    EXPECT_EQ(requests[0].parts[0].contentType, "application/zip");
    EXPECT_EQ(requests[0].parts[0].content, binary);
}

TEST(HttpClientTest, AnEscapedQueryValueArrivesIntact) {
    LocalHttpServer server;
    HttpClient client;
    // Every special character here would change the address if sent raw: "&" would start a new
    // parameter, "#" would cut the rest off and "+" could be read as a space.
    const std::string text = "spaces & ampersands = 100% \xC5\xBC?#/+";
    EXPECT_TRUE(client.PostEmpty(server.Address() + "/c?text=" + HttpClient::Escape(text)).Succeeded());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Exactly one "text" parameter shows that the ampersand did not split the value.
    EXPECT_EQ(requests[0].params.count("text"), 1u);
    EXPECT_EQ(requests[0].params.find("text")->second, text);
    EXPECT_TRUE(requests[0].body.empty());
}

TEST(HttpClientTest, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::Escape("aZ09-._~"), "aZ09-._~");
    // Each other byte becomes "%" and two upper-case hex digits: a space is 0x20, "&" is 0x26 and
    // "=" is 0x3D. A character of two UTF-8 bytes gives two such groups.
    EXPECT_EQ(HttpClient::Escape("a b&c=d"), "a%20b%26c%3Dd");
    EXPECT_EQ(HttpClient::Escape("\xC5\xBC/?"), "%C5%BC%2F%3F");
    EXPECT_EQ(HttpClient::Escape(""), "");
}

TEST(HttpClientTest, FailureStatusesAndDroppedConnectionsAreTold) {
    LocalHttpServer server;
    server.SetHandler([](const LocalHttpServer::Request&) {
        return LocalHttpServer::Answer{401, "invalid key", "text/plain"};
    });
    HttpClient client;
    const HttpResponse refused = client.Post(server.Address() + "/x", "{}", "application/json");
    // A 401 counts as answered but not as succeeded, and its body is kept for the caller.
    EXPECT_TRUE(refused.Answered());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body, "invalid key");

    DroppingServer dropping;
    const HttpResponse dropped =
        client.Post(dropping.Address() + "/x?token=SECRET", "{}", "application/json");
    EXPECT_FALSE(dropped.Answered());
    EXPECT_EQ(dropped.status, 0);
    EXPECT_FALSE(dropped.transportError.empty());
    // The error text must not repeat the token from the query of the address.
    EXPECT_EQ(dropped.transportError.find("SECRET"), std::string::npos);
}

TEST(HttpClientTest, RedirectsAreNotFollowed) {
    LocalHttpServer target;
    httplib::Server redirecting;
    // One request per connection, so no idle connection keeps the server busy when it is stopped.
    redirecting.set_keep_alive_max_count(1);
    redirecting.Post("/.*", [&](const httplib::Request&, httplib::Response& out) {
        out.set_redirect(target.Address() + "/stolen");
    });
    // Binding first gives the port number before the server thread starts.
    const int port = redirecting.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop is called, so it needs its own thread.
    std::thread thread([&] { redirecting.listen_after_bind(); });
    while (!redirecting.is_running()) std::this_thread::yield();

    HttpClient client;
    const HttpResponse response =
        client.Post("http://127.0.0.1:" + std::to_string(port) + "/a?token=T", "{}", "application/json");
    // Stop has to come before join, or join would wait forever; without the join, destroying the
    // running thread would end the program.
    redirecting.stop();
    thread.join();
    // The redirect itself is handed to the caller, and the target never hears of the request or
    // its token.
    EXPECT_EQ(response.status, 302);
    EXPECT_TRUE(target.Requests().empty());
}

TEST(HttpClientTest, OnlyHttpsOrThisMachineIsSpokenTo) {
    struct Case {
        const char* url;
        bool safe;
    };
    // https is accepted for other hosts, http just for this machine. The host is compared as a
    // whole, so "127.0.0.1.example.com" does not pass for loopback although it starts like it.
    const Case cases[] = {
        {"https://api.example.com/1/cards", true},
        {"http://127.0.0.1:8080/1/cards", true},
        {"http://localhost/x", true},
        {"http://[::1]:99", true},
        {"http://example.com/1/cards", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::IsSafeAddress(c.url), c.safe) << c.url;

    HttpClient client;
    const HttpResponse refused = client.PostEmpty("http://example.com/x");
    // The refusal has the same shape as a dropped connection: not answered, with a reason in the
    // transport error.
    EXPECT_FALSE(refused.Answered());
    EXPECT_FALSE(refused.transportError.empty());
}

}  // namespace
