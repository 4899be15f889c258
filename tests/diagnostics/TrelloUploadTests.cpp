/*
 * Runs TrelloUpload directly on the test's thread against a local server and checks the chain of
 * requests: the card first, then the screenshot, the files in order and last the comment. The id
 * in the card's answer forms the path of every later request, so a failed step ends the chain and
 * Run returns false. Files marked as copies are gone afterwards whether or not they were sent.
 * Since the credentials travel with each request, the log is searched for them after successes and
 * failures alike.
 */
#include <gmock/gmock.h>

#include "DiagnosticsTestSupport.h"
#include "UploadTestSupport.h"
#include "diagnostics/TrelloUpload.h"
#include "engine/io/Files.h"
#include "support/LogRecorder.h"

namespace {

namespace fs = std::filesystem;
using diagnostics_test::FakeCardService;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Answer = test_support::LocalHttpServer::Answer;
using Request = test_support::LocalHttpServer::Request;

class TrelloUploadTest : public diagnostics_test::DiagnosticsTest {
protected:
    // The values are chosen to need escaping: the space and ampersand in the key as URL
    // parameters, the quotes and line feeds in the description as JSON.
    TrelloUpload::Request MakeRequest(const std::string& address) const {
        TrelloUpload::Request request;
        request.address = address;
        // In order: key, token, board and list.
        request.settings = {"KEY k&y", "SECRETTOKEN", "board1", "list 7"};
        request.title = "[0.1.0] [09.03.25 14:03] Debug.Report";
        request.description = "=== System Info ===\nOS: \"Linux\"\n";
        return request;
    }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = userData / name;
        EXPECT_TRUE(engine::Files::WriteAtomic(path, bytes));
        return path;
    }
    // True means a leak. The key is looked for both as given and percent-encoded, since a logged
    // URL would hold "KEY%20k%26y".
    bool LoggedSecret(const test_support::LogRecorder& log) const {
        return log.Contains("SECRETTOKEN") || log.Contains("KEY k&y") || log.Contains("KEY%20k%26y");
    }

    FakeCardService service;
};

TEST_F(TrelloUploadTest, TheCardThenScreenshotFilesInOrderAndTheComment) {
    TrelloUpload::Request request = MakeRequest(service.Address());
    request.takeScreenshot = true;
    request.screenshotPath = Write("screenshot.jpg", "\xFF\xD8\xFFjpeg");
    // The last field says whether the upload removes the file afterwards. "gone.json" was never
    // written, and must be skipped without ending the upload.
    request.files = {
        {"player.log", Write("player_log.txt", "log lines\n").string(), false},
        {"gone.json", (userData / "gone.json").string(), true},
        {"state.json", Write("LocalPlayer_state.json", R"({"turn":4})").string(), true},
        {"player.json", Write("LocalPlayer_player.json", R"({"c":[]})").string(), true},
    };
    request.comment = "spaces & an ampersand = 100%";
    test_support::LogRecorder log;
    EXPECT_TRUE(TrelloUpload(request).Run());

    const std::vector<Request> requests = service.Requests();
    // One card, one screenshot, three existing files and one comment make six.
    ASSERT_EQ(requests.size(), 6u);
    const Request& card = requests[0];
    EXPECT_EQ(card.path, "/1/cards");
    EXPECT_EQ(card.params.find("idList")->second, "list 7");
    EXPECT_EQ(card.params.find("key")->second, "KEY k&y");
    EXPECT_EQ(card.params.find("token")->second, "SECRETTOKEN");
    EXPECT_EQ(card.headers.at("Content-Type"), "application/json");
    // In these raw strings \n and \" are two characters each, which is how JSON must carry the
    // description's line feed and quotes.
    EXPECT_EQ(card.body, R"({"name":"[0.1.0] [09.03.25 14:03] Debug.Report",)"
                         R"("desc":"=== System Info ===\nOS: \"Linux\"\n","pos":"top"})");
    // The server hands back decoded parameters, so the key must equal the original text with its
    // space and ampersand.
    for (const Request& each : requests) {
        EXPECT_EQ(each.headers.at("Accept"), "application/json");
        EXPECT_EQ(each.params.find("key")->second, "KEY k&y");
        EXPECT_EQ(each.params.find("token")->second, "SECRETTOKEN");
    }

    struct Expected {
        const char* fileName;
        const char* type;
        const char* content;
    };
    // The content type follows the kind of file, and the order is that of the request with the
    // missing file left out.
    const Expected attachments[] = {
        {"screenshot.jpg", "image/jpeg", "\xFF\xD8\xFFjpeg"},
        {"player.log", "text/plain", "log lines\n"},
        {"state.json", "application/json", R"({"turn":4})"},
        {"player.json", "application/json", R"({"c":[]})"},
    };
    // Request 0 is the card, so attachment i is request i + 1. The "card42" in the path comes from
    // the server's answer to the card.
    for (std::size_t i = 0; i < 4; ++i) {
        const Request& attachment = requests[i + 1];
        EXPECT_EQ(attachment.path, "/1/cards/card42/attachments");
        ASSERT_EQ(attachment.parts.size(), 1u);
        EXPECT_EQ(attachment.parts[0].name, "file");
        EXPECT_EQ(attachment.parts[0].fileName, attachments[i].fileName);
        EXPECT_EQ(attachment.parts[0].contentType, attachments[i].type);
        EXPECT_EQ(attachment.parts[0].content, attachments[i].content);
    }
    const Request& comment = requests[5];
    EXPECT_EQ(comment.path, "/1/cards/card42/actions/comments");
    // The comment travels as a parameter with an empty body. An unescaped "&" would cut it short
    // and a bare "%" would spoil the decoding.
    EXPECT_EQ(comment.params.find("text")->second, "spaces & an ampersand = 100%");
    EXPECT_TRUE(comment.body.empty());

    EXPECT_TRUE(log.Contains("[Trello] Screenshot Attach complete!"));
    EXPECT_FALSE(LoggedSecret(log));
    // The plain copies went; the log file and the screenshot are not the upload's to remove.
    EXPECT_THAT(diagnostics_test::FilesIn(userData.Path()),
                UnorderedElementsAre("screenshot.jpg", "player_log.txt"));
}

TEST_F(TrelloUploadTest, AFileOverTenMebibytesGoesAsAZipNamedAfterIt) {
    // 12 MiB of one letter is over the limit as plain text, though it packs into a very small
    // archive.
    const std::string big(12 * 1024 * 1024, 'L');
    TrelloUpload::Request request = MakeRequest(service.Address());
    request.files = {{"player.log", Write("player_log.txt", big).string(), false}};
    test_support::LogRecorder log;
    EXPECT_TRUE(TrelloUpload(request).Run());

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[1].parts.size(), 1u);
    const auto& part = requests[1].parts[0];
    // The attachment's name gains "t_" in front and ".zip" behind, while the entry inside keeps
    // the plain name "player.log".
    EXPECT_EQ(part.fileName, "t_player.log.zip");
    EXPECT_EQ(part.contentType, "application/zip");
    const auto entries = test_support::ZipEntries(part.content);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "player.log");
    // Compared inside EXPECT_TRUE so that a mismatch does not print 12 MiB.
    EXPECT_TRUE(entries[0].second == big);
    EXPECT_TRUE(
        log.Contains("[Trello] New zip: t_player.log.zip, size: " + std::to_string(part.content.size())));
    EXPECT_THAT(diagnostics_test::FilesIn(userData.Path()),
                ElementsAre("player_log.txt"));  // no archive left
}

TEST_F(TrelloUploadTest, NoCommentNoCommentRequest) {
    TrelloUpload::Request request = MakeRequest(service.Address());
    // Without a screenshot, files or a comment, the card is the whole upload.
    EXPECT_TRUE(TrelloUpload(request).Run());
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].path, "/1/cards");
}

TEST_F(TrelloUploadTest, AFailureStopsTheChainWithALogLineAndLeavesNoFile) {
    struct Case {
        const char* name;
        const char* failingPath;  // answered with the status below
        int status;
        std::size_t requests;
        const char* logged;
    };
    // The counts show where the chain stops. A failed card is 1 request; a failed first attachment
    // is 2, with the second file never sent; a failed comment is 4, after the card and both files.
    // For attachments and comments the log quotes the server's answer with the token replaced by
    // "***"; for the card it gives only the status.
    const Case cases[] = {
        {"card refused", "/1/cards", 401, 1, "[Trello] Protocol error: Unauthorized"},
        {"card server error", "/1/cards", 500, 1, "[Trello] Protocol error: InternalServerError"},
        {"attachment server error", "/1/cards/card42/attachments", 500, 2,
         "[Trello] Code: InternalServerError, Protocol error: bad token ***"},
        {"comment refused", "/1/cards/card42/actions/comments", 401, 4,
         "[Trello] Code: Unauthorized, Protocol error: bad token ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCardService failing;
        failing.SetHandler([&c](const Request& request) {
            // The failing path is tested first, because in two cases it is the card's own path,
            // which the next line would answer normally. The comparison is exact, so a failing
            // "/1/cards" does not catch the longer paths.
            if (request.path == c.failingPath) return Answer{c.status, "bad token SECRETTOKEN", "text/plain"};
            if (request.path == "/1/cards") return Answer{200, R"({"id":"card42"})"};
            return Answer{};
        });
        // The credentials include SECRETTOKEN, the same text the failing answer sends back, so the
        // masking is really put to use.
        TrelloUpload::Request request = MakeRequest(failing.Address());
        request.files = {{"state.json", Write("LocalPlayer_state.json", "{}").string(), true},
                         {"sandbox.json", Write("LocalPlayer_sandbox.json", "{}").string(), true}};
        request.comment = "note";
        test_support::LogRecorder log;
        EXPECT_FALSE(TrelloUpload(request).Run());
        EXPECT_EQ(failing.Requests().size(), c.requests);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back());
        EXPECT_FALSE(LoggedSecret(log));
        // Both copies must be gone in every case, even those that were never sent.
        EXPECT_TRUE(diagnostics_test::FilesIn(userData.Path()).empty());
    }
}

TEST_F(TrelloUploadTest, ADroppedConnectionStopsTheChainAndLeavesNoFile) {
    test_support::DroppingServer dropping;
    TrelloUpload::Request request = MakeRequest(dropping.Address());
    request.files = {{"state.json", Write("LocalPlayer_state.json", "{}").string(), true}};
    test_support::LogRecorder log;
    EXPECT_FALSE(TrelloUpload(request).Run());
    // A single accepted connection shows that the card is not tried again after the drop.
    EXPECT_EQ(dropping.accepted.load(), 1);
    EXPECT_TRUE(log.Contains("[Trello] Network error while sending the card: "));
    EXPECT_FALSE(LoggedSecret(log));
    EXPECT_TRUE(diagnostics_test::FilesIn(userData.Path()).empty());
}

TEST_F(TrelloUploadTest, ACardAnswerWithoutAnIdOrAnUnreadableScreenshotEndsTheUpload) {
    // The status is 200, so only the missing id can make this upload fail.
    service.SetHandler([](const Request&) { return Answer{200, R"({"name":"no id"})"}; });
    TrelloUpload::Request request = MakeRequest(service.Address());
    request.files = {{"player.json", Write("LocalPlayer_player.json", "{}").string(), true}};
    test_support::LogRecorder log;
    EXPECT_FALSE(TrelloUpload(request).Run());
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_TRUE(log.Contains("[Trello] The card service answered without a card id"));

    // A new server is used because the first has already counted a request and still answers
    // without an id.
    FakeCardService second;
    request = MakeRequest(second.Address());
    request.takeScreenshot = true;
    request.screenshotPath = userData / "screenshot.jpg";  // never written
    request.files = {{"player.json", Write("LocalPlayer_player.json", "{}").string(), true}};
    EXPECT_FALSE(TrelloUpload(request).Run());
    // The card goes out before the screenshot is read, so one request arrives even though the
    // upload then fails.
    EXPECT_EQ(second.Requests().size(), 1u);
    EXPECT_TRUE(log.Contains("[Trello] The screenshot cannot be read"));
    // Covers both halves of the test: neither failed upload may leave its copy of player.json
    // behind.
    EXPECT_TRUE(diagnostics_test::FilesIn(userData.Path()).empty());
}

}  // namespace
