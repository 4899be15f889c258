#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "diagnostics/CardServiceSettings.h"
#include "diagnostics/IssueFileAttachment.h"
#include "diagnostics/TrelloReportType.h"
#include "diagnostics/TrelloSettings.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

// The bug-report uploader: files a report as a card on the card service with its files attached
// and a comment, on a background worker of its own that nothing waits for (a slow network never
// holds up saves). Made once from the template "Trello Manager", which carries the settings; with
// no usable settings it stays off and says so once.
class Trello : public engine::Component {
public:
    using ReportType = TrelloReportType;

    static constexpr const char* TEMPLATE_NAME = "Trello Manager";

    // Registers the template (filled from CardServiceSettings::Read) and the start-up hook.
    static void RegisterTemplate();
    // Start-up hook before the first scene: makes the uploader and keeps it across scenes.
    static void Initialize();

    // The live uploader, or null.
    static Trello* instance;

    // Main thread. Files a report without waiting. When nothing is sent (no uploader, off, the type
    // excluded or without credentials) the files made for the report are removed at once.
    static void SendToTrello(ReportType reportType, std::string title, std::string description,
                             std::string comment, bool takeScreenshot,
                             std::vector<IssueFileAttachment> files = {});
    // Whether SendToTrello would send a report of this type now.
    static bool WillSend(ReportType reportType);
    // The upload itself, started on the uploads' worker; the task ends when the upload has.
    engine::Task<> SendToTrelloAsync(ReportType reportType, std::string title, std::string description,
                                     std::string comment, bool takeScreenshot,
                                     std::filesystem::path persistentDataPath,
                                     std::vector<IssueFileAttachment> files) const;
    const TrelloSettings& GetTrelloSettings(ReportType reportType) const;

    // Taken from the settings by the template.
    void Configure(const CardServiceSettings& settings);

    std::string address;
    bool Enable = false;
    std::vector<ReportType> ExcludeTypes;
    TrelloSettings TrelloSettingsReports;
    TrelloSettings TrelloSettingsCrashClient;
    TrelloSettings TrelloSettingsExceptsClient;
    TrelloSettings TrelloSettingsNonPlayerReports;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Sends(ReportType reportType) const;
};
