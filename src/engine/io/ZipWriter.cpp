#include "engine/io/ZipWriter.h"

#include <zip.h>

#include <memory>

#include "engine/io/Files.h"

namespace engine {

namespace {

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

std::string ArchiveErrorText(zip_t* archive) { return zip_strerror(archive); }

struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceDeleter>;

ZipWriter::Result Fail(std::string message) { return {false, "[Zip] " + std::move(message)}; }

}  // namespace

ZipWriter::Result ZipWriter::AddFile(std::string_view entryName, const std::filesystem::path& file) {
    auto bytes = Files::ReadFile(file);
    if (!bytes) return Fail("Cannot read [" + file.string() + "] for entry [" + std::string(entryName) + "]");
    return AddBytes(entryName, *bytes);
}

ZipWriter::Result ZipWriter::AddBytes(std::string_view entryName, std::string_view bytes) {
    if (entryName.empty() || entryName.front() == '/') {
        return Fail("Invalid entry name [" + std::string(entryName) + "]");
    }
    for (const auto& entry : _entries) {
        if (entry.first == entryName) return Fail("Repeated entry name [" + std::string(entryName) + "]");
    }
    _entries.emplace_back(std::string(entryName), std::string(bytes));
    return {true, {}};
}

ZipWriter::Result ZipWriter::Build(std::string& archiveBytes) const {
    // libzip writes nothing at all for an archive without entries.
    if (_entries.empty()) return Fail("The archive has no entries");
    zip_error_t error;
    zip_error_init(&error);
    SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        Result result = Fail("Cannot create a buffer: " + ZipErrorText(&error));
        zip_error_fini(&error);
        return result;
    }
    // The archive takes a reference on close; keep ours to read the finished bytes afterwards.
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer.get());  // the reference zip_open_from_source did not take
        Result result = Fail("Cannot open an archive: " + ZipErrorText(&error));
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);

    for (const auto& [name, bytes] : _entries) {
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!data) {
            Result result = Fail("Cannot add [" + name + "]: " + ArchiveErrorText(archive));
            zip_discard(archive);
            return result;
        }
        if (zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(data);
            Result result = Fail("Cannot add [" + name + "]: " + ArchiveErrorText(archive));
            zip_discard(archive);
            return result;
        }
    }
    if (zip_close(archive) < 0) {
        Result result = Fail("Cannot finish the archive: " + ArchiveErrorText(archive));
        zip_discard(archive);
        return result;
    }

    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0) {
        return Fail("Cannot read the finished archive");
    }
    archiveBytes.assign(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t read = zip_source_read(buffer.get(), archiveBytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return Fail("Cannot read the finished archive");
    return {true, {}};
}

ZipWriter::Result ZipWriter::WriteTo(const std::filesystem::path& path) const {
    std::string bytes;
    if (Result built = Build(bytes); !built) return built;
    if (!Files::WriteAtomic(path, bytes)) return Fail("Cannot write [" + path.string() + "]");
    return {true, {}};
}

}  // namespace engine
