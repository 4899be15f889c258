/*
 * Deletes the marked files of a report, passing over entries whose path is empty.
 */
#include "diagnostics/IssueFileAttachment.h"

#include "engine/io/Files.h"

void IssueFileAttachment::DeleteTemporaries(const std::vector<IssueFileAttachment>& files) {
    for (const IssueFileAttachment& file : files) {
        if (file.DeleteAfterUpload && !file.Path.empty()) engine::Files::Remove(file.Path);
    }
}
