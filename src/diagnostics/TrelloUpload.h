#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics/IssueFileAttachment.h"
#include "diagnostics/TrelloSettings.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// One bug report's way to the card service, request by request on the calling thread: the card,
// then the screenshot, the files in order and the comment. The first request that fails (no answer,
// or an answer that is not a success) is logged and ends the chain; what was sent stays on the card.
// Whatever happens, the files made only for the report are removed at the end. Reads nothing but its
// request and the files it names, so it may run on any thread. Never logs an address or a credential.
class TrelloUpload {
public:
    static constexpr const char* API_CREATE_NEW_CARD = "/1/cards";
    static constexpr const char* API_CREATE_ATTACHMENT_TO_CARD = "/1/cards/{id}/attachments";
    static constexpr const char* API_ADD_COMMENT_TO_CARD = "/1/cards/{id}/actions/comments";
    // Larger files go as a zip archive.
    static constexpr std::uint64_t MaxAttachmentBytes = 10485760;

    struct Request {
        std::string address;  // the service's, without a final '/'
        TrelloSettings settings;
        std::string title;
        std::string description;
        std::string comment;
        bool takeScreenshot = false;
        std::filesystem::path screenshotPath;
        std::vector<IssueFileAttachment> files;
    };

    explicit TrelloUpload(Request request);

    // True when every request of the chain was answered with success.
    bool Run();

private:
    bool Chain(engine::HttpClient& client);
    bool AttachFile(engine::HttpClient& client, const std::string& url, const IssueFileAttachment& file);
    // Logs a failed request (without the address); false.
    bool Failed(const char* what, const engine::HttpResponse& response) const;
    std::string CardAddress(const char* path) const;
    std::string Credentials() const;
    // The text with the key and token blotted out, since a server may echo its query.
    std::string Redacted(std::string text) const;

    Request _request;
    std::string _cardId;
};
