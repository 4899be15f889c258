/*
 * Turns a report into an upload that runs on a separate pool of two workers. At start-up the
 * template is registered, then instantiated before the first scene, which reads the settings and
 * publishes the component as `instance`. A send first checks that this kind of report is on, then
 * copies settings, texts and paths into a request on the calling thread. The coroutine then moves
 * to the pool, where the blocking requests run.
 */
#include "diagnostics/Trello.h"

#include <algorithm>
#include <coroutine>
#include <utility>

#include "diagnostics/Screenshoter.h"
#include "diagnostics/TrelloUpload.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/ThreadPool.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"

namespace {

// Uploads block on the network for as long as it takes; they get workers of their own so that saves
// on the shared pool never wait behind them. Two, so one stalled report does not hold up the next.
engine::ThreadPool& UploadPool() {
    static engine::ThreadPool* pool =
        new engine::ThreadPool(2);  // never joined: workers may be mid-upload at exit
    return *pool;
}

// Awaiting this moves a coroutine to the upload pool: it is never ready, so the coroutine
// suspends, and a posted job resumes it on a worker. What follows the co_await runs there.
struct OnUploadPool {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const {
        UploadPool().Post(
            [waiter = engine::detail::CurrentWaiter(frame)] { engine::detail::Resume(waiter); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

Trello* Trello::instance = nullptr;

void Trello::RegisterTemplate() {
    // The settings are read when this function runs, not at registration. The template has to be
    // registered before the hook below fires, since Initialize looks it up by name.
    engine::ObjectTemplates::Register(TEMPLATE_NAME, [](engine::GameObject& object) {
        object.AddComponent<Trello>().Configure(CardServiceSettings::Read());
    });
    engine::StartupHooks::BeforeFirstScene(&Trello::Initialize);
}

void Trello::Initialize() {
    if (!engine::ObjectTemplates::Has(TEMPLATE_NAME)) {
        engine::Log::Error(std::string("[Trello] The uploader's template \"") + TEMPLATE_NAME +
                           "\" was not found; bug reports are off");
        return;
    }
    engine::GameObject& service = engine::Instantiate(TEMPLATE_NAME);
    engine::SceneManager::DontDestroyOnLoad(service);
}

void Trello::Configure(const CardServiceSettings& settings) {
    address = settings.address;
    ExcludeTypes = settings.excludeTypes;
    TrelloSettingsReports = settings.For(ReportType::Report);
    TrelloSettingsCrashClient = settings.For(ReportType::Crash);
    TrelloSettingsExceptsClient = settings.For(ReportType::Exception);
    TrelloSettingsNonPlayerReports = settings.For(ReportType::NonPlayerReport);
    // Off until both checks pass, so configuring again with bad settings also turns off an
    // uploader that was on.
    Enable = false;
    if (!settings.Usable()) {
        engine::Log::Info(
            "[Trello] No card service address and credentials in the settings; bug reports are off");
    } else if (!engine::HttpClient::IsSafeAddress(address)) {
        // The key and token travel in the URL of the requests, so an address that fails this check
        // keeps the uploader off even if the settings enable it.
        engine::Log::Error("[Trello] The card service address is not https; bug reports are off");
    } else {
        Enable = settings.enable;
    }
}

void Trello::Awake() { instance = this; }

void Trello::OnDestroy() {
    // A newer uploader may have replaced this one in Awake; destroying the older must not clear
    // the newer one's pointer.
    if (instance == this) instance = nullptr;
}

const TrelloSettings& Trello::GetTrelloSettings(ReportType reportType) const {
    switch (reportType) {
        case ReportType::Report:
            return TrelloSettingsReports;
        case ReportType::Crash:
            return TrelloSettingsCrashClient;
        case ReportType::Exception:
            return TrelloSettingsExceptsClient;
        case ReportType::NonPlayerReport:
            return TrelloSettingsNonPlayerReports;
    }
    // Reached only by a value outside the enum, which is treated as a player report.
    return TrelloSettingsReports;
}

bool Trello::Sends(ReportType reportType) const {
    return Enable && std::find(ExcludeTypes.begin(), ExcludeTypes.end(), reportType) == ExcludeTypes.end() &&
           GetTrelloSettings(reportType).HasCredentials();
}

bool Trello::WillSend(ReportType reportType) { return instance != nullptr && instance->Sends(reportType); }

void Trello::SendToTrello(ReportType reportType, std::string title, std::string description,
                          std::string comment, bool takeScreenshot, std::vector<IssueFileAttachment> files) {
    // This check also guards the use of `instance` below, which may be null. The files were handed
    // over with the call, so refusing the report means cleaning them up here.
    if (!WillSend(reportType)) {
        IssueFileAttachment::DeleteTemporaries(files);
        return;
    }
    const std::filesystem::path persistentDataPath = engine::Files::UserDataPath();
    engine::Task<> upload = engine::RunDetached([&] {
        return instance->SendToTrelloAsync(reportType, std::move(title), std::move(description),
                                           std::move(comment), takeScreenshot, persistentDataPath,
                                           std::move(files));
    });
    (void)upload;  // nobody waits: the upload logs its own outcome
}

engine::Task<> Trello::SendToTrelloAsync(ReportType reportType, std::string title, std::string description,
                                         std::string comment, bool takeScreenshot,
                                         std::filesystem::path persistentDataPath,
                                         std::vector<IssueFileAttachment> files) const {
    // Everything the upload reads is copied here, on the calling thread: the worker touches no game state.
    TrelloUpload::Request request;
    request.address = address;
    request.settings = GetTrelloSettings(reportType);
    request.title = std::move(title);
    request.description = std::move(description);
    request.comment = std::move(comment);
    request.takeScreenshot = takeScreenshot;
    // The path is shared static state, so it is read before the thread changes. It is empty until
    // the screenshot start-up hook has run; the same file name in the given folder then stands in.
    request.screenshotPath =
        Screenshoter::Path().empty() ? persistentDataPath / "screenshot.jpg" : Screenshoter::Path();
    request.files = std::move(files);
    TrelloUpload upload(std::move(request));
    // From here on only the local `upload` is used, not this component, so the component may be
    // destroyed while the request is running. `upload` lives in the coroutine's frame and survives
    // the change of thread.
    co_await OnUploadPool{};
    upload.Run();
}
