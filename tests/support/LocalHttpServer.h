/*
 * Gives tests two loopback servers, each running a thread from its constructor to its destructor:
 * one answers HTTP and keeps what it received, the other hangs up on its clients. The system picks
 * both ports, so a test takes the URL from Address(). A POST is copied into a Request, recorded,
 * and then passed to the handler, whose Answer becomes the response. The mutex guards the recorded
 * list and the handler, which the test and the server threads share.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 (a free port) that records every request it gets and answers POSTs
// through a handler the test sets (default: 200 with an empty JSON object). Stops with the object.
class LocalHttpServer {
public:
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Request {
        std::string path;
        std::multimap<std::string, std::string> params;  // decoded query
        std::string rawQuery;                            // as sent
        // A plain map: a header sent twice keeps only the value copied last, and names are looked
        // up by exact case, unlike in the library's own header map.
        std::map<std::string, std::string> headers;
        std::string body;
        std::vector<Part> parts;
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
    };
    using Handler = std::function<Answer(const Request&)>;

    LocalHttpServer() {
        _server.set_keep_alive_max_count(1);  // a client still holding a connection must not delay the stop
        // The pattern matches any path, but only for POST; a request with another method does not
        // reach this code and is not recorded.
        _server.Post(R"(.*)", [this](const httplib::Request& in, httplib::Response& out) {
            Request request;
            request.path = in.path;
            for (const auto& [key, value] : in.params) request.params.emplace(key, value);
            // The target still has its query undecoded: for "/a?x=%20" this keeps "x=%20", while
            // params holds a space.
            const std::size_t question = in.target.find('?');
            if (question != std::string::npos) request.rawQuery = in.target.substr(question + 1);
            for (const auto& [key, value] : in.headers) request.headers[key] = value;
            request.body = in.body;
            for (const auto& [key, file] : in.files) {
                request.parts.push_back({file.name, file.filename, file.content_type, file.content});
            }
            Handler handler;
            {
                // The request is recorded before the answer goes out, so a client that has its
                // reply will find it in Requests(). The handler is copied and called after the
                // lock is released; called under it, a handler using Requests() or SetHandler()
                // would deadlock.
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
                handler = _handler;
            }
            const Answer answer = handler ? handler(request) : Answer{};
            out.status = answer.status;
            out.set_content(answer.body, answer.contentType.c_str());
        });
        // Bound before the thread starts, so the port is known by the time Address() can be
        // called.
        _port = _server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server stops, hence the thread; the constructor
        // returns only once the server is running.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~LocalHttpServer() {
        _server.stop();
        // The thread uses members of this object, so it has to end before they are destroyed.
        _thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void SetHandler(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    // Returns a copy, which stays valid while further requests arrive.
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    Handler _handler;
};

// A listener on 127.0.0.1 that accepts each connection, reads a little of the request and closes it
// without a word: a connection dropped by the other side.
class DroppingServer {
public:
    DroppingServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The port was left at 0 for bind, so the system chose one; getsockname writes it back in
        // network byte order.
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_socket, 8);
        _thread = std::thread([this] {
            while (!_stopping) {
                const int client = ::accept(_socket, nullptr, nullptr);
                if (client < 0) break;
                char buffer[256];
                (void)::recv(client, buffer, sizeof buffer, 0);
                ::close(client);
                // Counted after the close, so a client may notice the drop slightly before the
                // count rises.
                ++accepted;
            }
        });
    }
    ~DroppingServer() {
        // Set before the shutdown, which on Linux makes a blocked accept fail and so lets the loop
        // end and the join return.
        _stopping = true;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::atomic<int> accepted{0};

private:
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace test_support
