#pragma once

#include <string>
#include <vector>

// One file of a bug report: the name the card shows and the local file. A file made only for the
// report (a plain copy of a save) is removed once its upload is over, whatever the outcome.
struct IssueFileAttachment {
    std::string Name;
    std::string Path;
    bool DeleteAfterUpload = false;

    // Removes the files marked for it.
    static void DeleteTemporaries(const std::vector<IssueFileAttachment>& files);
};
