#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

// Gathers one bug report on the main thread and hands it to the uploader: the build version, a title
// with the local time, the device report as the description, and as files the log, the plain copies
// of every loaded game in progress, the player record and the sandbox settings. A failure is logged
// (as an error, so that it cannot start another report) and ends the gathering; the plain copies
// made so far are removed.
class BugReport {
public:
    static engine::Task<> Gather();

    // "[version] [dd.MM.yy HH:mm] Debug.Report".
    static std::string Title(std::string_view version, const std::tm& localTime);
    // "player.log" for the log file, "player_log.zip" when the log was zipped.
    static std::string LogAttachmentName(const std::filesystem::path& logPath);
};
