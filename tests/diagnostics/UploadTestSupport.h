#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/ZipEntries.h"

namespace diagnostics_test {

// A card service on 127.0.0.1: a new card answers {"id": "card42"}, everything else 200 "{}",
// unless the test sets another handler.
class FakeCardService : public test_support::LocalHttpServer {
public:
    FakeCardService() { AnswerNormally(); }
    void AnswerNormally() {
        SetHandler([](const Request& request) {
            if (request.path == "/1/cards") return Answer{200, R"({"id":"card42","name":"x"})"};
            return Answer{};
        });
    }
    // Waits (wall time, generous for a loaded machine) until this many requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::seconds cap = std::chrono::seconds(30)) const {
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (Requests().size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Requests().size() >= count;
    }
};

// Every file under the folder, recursively.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace diagnostics_test
