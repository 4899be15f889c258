/*
 * Files one report as a chain of blocking HTTP requests: create the card, attach the screenshot,
 * attach the files, add the comment. The card comes first because its id, kept in `_cardId`, is
 * part of the later addresses. A request that fails ends the chain, and whatever was already sent
 * stays on the card. Problems with a single local file skip that file instead. The temporary files
 * are deleted however the chain ends, and error texts that could quote a URL have the credentials
 * masked before logging.
 */
#include "diagnostics/TrelloUpload.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/ZipWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpStatus.h"

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpResponse;
using engine::Log;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The media type the card service stores a file under, from its shown name.
std::string ContentTypeOf(std::string_view name) {
    if (EndsWith(name, ".json")) return "application/json";
    if (EndsWith(name, ".zip")) return "application/zip";
    if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return "image/jpeg";
    if (EndsWith(name, ".png")) return "image/png";
    if (EndsWith(name, ".log") || EndsWith(name, ".txt")) return "text/plain";
    return "application/octet-stream";
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
    // An empty pattern matches at every position, so the loop would not end. Redacted depends on
    // this when a credential is empty.
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

TrelloUpload::TrelloUpload(Request request) : _request(std::move(request)) {}

bool TrelloUpload::Run() {
    bool ok = false;
    // Exceptions stop here and become a false result, so the clean-up below is reached on failure
    // too.
    try {
        HttpClient client;
        client.SetHeader("Accept", "application/json");
        ok = Chain(client);
    } catch (const std::exception& error) {
        Log::Error("[Trello] The upload stopped: " + Redacted(error.what()));
    } catch (...) {
        Log::Error("[Trello] The upload stopped on an unknown error");
    }
    IssueFileAttachment::DeleteTemporaries(_request.files);
    return ok;
}

bool TrelloUpload::Chain(HttpClient& client) {
    const TrelloSettings& settings = _request.settings;
    engine::Json::Value payload = engine::Json::Value::object();
    payload["name"] = _request.title;
    payload["desc"] = _request.description;
    payload["pos"] = "top";
    const std::string cardUrl = _request.address + API_CREATE_NEW_CARD +
                                "?idList=" + HttpClient::Escape(settings.columnId) + "&" + Credentials();
    const HttpResponse card = client.Post(cardUrl, engine::Json::Dump(payload), "application/json");
    if (!card.Succeeded()) return Failed("card", card);
    const std::optional<engine::Json::Value> answer = engine::Json::Parse(card.body, "card answer");
    // An answer that is not JSON and one without an "id" both end as an empty id, which stops the
    // chain: nothing can be attached without it.
    _cardId = answer ? engine::Json::Get<std::string>(*answer, "id", "") : std::string();
    if (_cardId.empty()) {
        Log::Error("[Trello] The card service answered without a card id");
        return false;
    }

    const std::string attachUrl = CardAddress(API_CREATE_ATTACHMENT_TO_CARD) + "?" + Credentials();
    if (_request.takeScreenshot) {
        const std::optional<std::string> bytes = engine::Files::ReadFile(_request.screenshotPath);
        // A screenshot that was asked for but cannot be read ends the report, unlike an unreadable
        // file in the list below.
        if (!bytes) {
            Log::Error("[Trello] The screenshot cannot be read; the report stops here");
            return false;
        }
        const HttpResponse shot =
            client.PostForm(attachUrl, {{"file", "screenshot.jpg", *bytes, "image/jpeg"}});
        if (!shot.Succeeded()) return Failed("screenshot", shot);
        Log::Info("[Trello] Screenshot Attach complete!");
    }

    for (const IssueFileAttachment& file : _request.files) {
        if (!AttachFile(client, attachUrl, file)) return false;
    }

    if (!_request.comment.empty()) {
        // The comment travels in the query string with an empty body, so it must be escaped: a raw
        // "&" would cut it short.
        const std::string commentUrl = CardAddress(API_ADD_COMMENT_TO_CARD) + "?" + Credentials() +
                                       "&text=" + HttpClient::Escape(_request.comment);
        const HttpResponse comment = client.PostEmpty(commentUrl);
        if (!comment.Succeeded()) return Failed("comment", comment);
    }
    return true;
}

bool TrelloUpload::AttachFile(HttpClient& client, const std::string& url, const IssueFileAttachment& file) {
    std::error_code ec;
    // True means "carry on", not "sent". The error-code overload makes a failed lookup count as no
    // file instead of throwing.
    if (file.Path.empty() || !fs::is_regular_file(file.Path, ec)) return true;  // nothing to send
    const std::uintmax_t size = fs::file_size(file.Path, ec);
    engine::FormFile part{"file", file.Name, {}, ContentTypeOf(file.Name)};
    // A file of exactly the limit goes as it is. A larger one, or one whose size could not be
    // read, goes through the archive.
    if (!ec && size <= MaxAttachmentBytes) {
        std::optional<std::string> bytes = engine::Files::ReadFile(file.Path);
        if (!bytes) return true;  // logged by the reader; the next file still goes
        part.bytes = std::move(*bytes);
    } else {
        // Made in memory: no archive file can be left behind or taken by another report.
        engine::ZipWriter zip;
        engine::ZipWriter::Result made = zip.AddFile(file.Name, file.Path);
        if (made) made = zip.Build(part.bytes);
        if (!made) {
            Log::Error("[Trello] The archive of " + file.Name + " could not be made: " + made.error);
            return true;
        }
        // "save.json" is sent as "t_save.json.zip", and the type is replaced because the part was
        // set up for the unpacked file.
        part.fileName = "t_" + file.Name + ".zip";
        part.contentType = "application/zip";
        Log::Info("[Trello] New zip: " + part.fileName + ", size: " + std::to_string(part.bytes.size()));
    }
    const HttpResponse answer = client.PostForm(url, {part});
    return answer.Succeeded() || Failed(file.Name.c_str(), answer);
}

// Returns false in all cases, so callers can log and leave in one statement. An empty `_cardId`
// means that creating the card failed, and then just the status is logged; later failures add up
// to 500 characters of the answer.
bool TrelloUpload::Failed(const char* what, const HttpResponse& response) const {
    if (!response.Answered()) {
        Log::Error(std::string("[Trello] Network error while sending the ") + what + ": " +
                   Redacted(response.transportError));
    } else if (_cardId.empty()) {
        Log::Error("[Trello] Protocol error: " + engine::HttpStatus::Name(response.status));
    } else {
        constexpr std::size_t kMaxBody = 500;
        Log::Error("[Trello] Code: " + engine::HttpStatus::Name(response.status) +
                   ", Protocol error: " + Redacted(response.body.substr(0, kMaxBody)));
    }
    return false;
}

std::string TrelloUpload::CardAddress(const char* path) const {
    std::string address = _request.address + path;
    // Needs `_cardId` to be set, so it is called only after the card answer has been read.
    ReplaceAll(address, "{id}", HttpClient::Escape(_cardId));
    return address;
}

std::string TrelloUpload::Credentials() const {
    return "key=" + HttpClient::Escape(_request.settings.apiKey) +
           "&token=" + HttpClient::Escape(_request.settings.apiToken);
}

// Masks each credential both as stored and as escaped, because an error text may quote the URL,
// where "a/b" appears as "a%2Fb".
std::string TrelloUpload::Redacted(std::string text) const {
    for (const std::string& secret : {_request.settings.apiKey, _request.settings.apiToken}) {
        ReplaceAll(text, secret, "***");
        ReplaceAll(text, HttpClient::Escape(secret), "***");
    }
    return text;
}
