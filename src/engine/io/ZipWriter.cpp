/*
 * Collects named byte strings and turns them into a zip archive with libzip. AddFile and AddBytes
 * check names and copy the contents at once, so Build works only on data the object owns. Build
 * has libzip write into a memory source and then copies the finished bytes out; WriteTo puts that
 * result on disk. Failures come back as a Result with a message.
 */
#include "engine/io/ZipWriter.h"

#include <zip.h>

#include <memory>

#include "engine/io/Files.h"

namespace engine {

namespace {

// Copied into a std::string because libzip owns the text, and it may go once the error is
// finalised or the archive discarded.
std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

std::string ArchiveErrorText(zip_t* archive) { return zip_strerror(archive); }

struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceDeleter>;

ZipWriter::Result Fail(std::string message) { return {false, "[Zip] " + std::move(message)}; }

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Example: C3 A9 has a two-byte lead that contributes 3, and (3 << 6) | 0x29 gives 0xE9.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t ch = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            ch = lead & 0x07;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            ch = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            ch = lead & 0x1F;
        } else if (lead >= 0x80) {
            // Reached by stray continuation bytes, by C0 and C1, which could only start overlong
            // forms, and by F5 and above.
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            ch = (ch << 6) | (next & 0x3F);
        }
        // Two-byte forms need no check here, since a lead of C2 already gives at least 0x80. E0 80
        // 80 fails as overlong, ED A0 80 as the surrogate D800, and F4 90 80 80 as 0x110000.
        if ((length == 3 && ch < 0x800) || (length == 4 && (ch < 0x10000 || ch > 0x10FFFF)) ||
            (ch >= 0xD800 && ch <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Why an entry name cannot be stored, or empty when it can: a relative path of plain names, so that
// unpacking the archive anywhere keeps every entry inside the folder it is unpacked into.
std::string EntryNameProblem(std::string_view name) {
    constexpr std::size_t kMaxName = 1024;
    if (name.empty()) return "it is empty";
    if (name.size() > kMaxName) return "it is longer than " + std::to_string(kMaxName) + " bytes";
    if (!IsUtf8(name)) return "it is not UTF-8";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // This also refuses a zero byte, which would cut the name short when Build passes it as a
        // C string.
        if (byte < 0x20 || byte == 0x7F) return "it holds a control character";
        if (c == '\\') return "it holds a backslash";  // a folder separator to some unpackers
    }
    if (name.front() == '/') return "it is an absolute path";
    std::size_t start = 0;
    // The "<=" gives a trailing slash one more round: for "logs/" start reaches 5, the size, and
    // the empty last part is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return "it has an empty, \".\" or \"..\" part";
        start = end + 1;
    }
    return {};
}

// The name itself is not quoted: it may be anything, control characters included.
ZipWriter::Result BadName(const std::string& problem) { return Fail("Invalid entry name: " + problem); }

}  // namespace

ZipWriter::Result ZipWriter::AddFile(std::string_view entryName, const std::filesystem::path& file) {
    // Checked before the disk is touched; AddBytes checks again and also looks for repeats.
    if (const std::string problem = EntryNameProblem(entryName); !problem.empty()) return BadName(problem);
    auto bytes = Files::ReadFile(file);
    if (!bytes) return Fail("Cannot read [" + file.string() + "] for entry [" + std::string(entryName) + "]");
    return AddBytes(entryName, *bytes);
}

ZipWriter::Result ZipWriter::AddBytes(std::string_view entryName, std::string_view bytes) {
    if (const std::string problem = EntryNameProblem(entryName); !problem.empty()) return BadName(problem);
    for (const auto& entry : _entries) {
        // Names are compared byte by byte, so "A.txt" and "a.txt" are two entries.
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
    // From here on errors are kept in the archive itself and read through ArchiveErrorText.
    zip_error_fini(&error);

    for (const auto& [name, bytes] : _entries) {
        // The final 0 tells libzip not to free the bytes. It does not copy them either, so the
        // strings in `_entries` must stay unchanged until zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!data) {
            Result result = Fail("Cannot add [" + name + "]: " + ArchiveErrorText(archive));
            zip_discard(archive);
            return result;
        }
        if (zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over `data` only when the add succeeds, so after a failure it is
            // still ours to free.
            zip_source_free(data);
            Result result = Fail("Cannot add [" + name + "]: " + ArchiveErrorText(archive));
            zip_discard(archive);
            return result;
        }
    }
    if (zip_close(archive) < 0) {
        // A failed zip_close leaves the archive open. Its error text has to be taken before
        // zip_discard frees it.
        Result result = Fail("Cannot finish the archive: " + ArchiveErrorText(archive));
        zip_discard(archive);
        return result;
    }

    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0) {
        return Fail("Cannot read the finished archive");
    }
    // The caller's string is first touched here, so any earlier failure leaves it as it was.
    archiveBytes.assign(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t read = zip_source_read(buffer.get(), archiveBytes.data(), stat.size);
    zip_source_close(buffer.get());
    // A short read counts as a failure, since the string would end in zero bytes instead of
    // archive data.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return Fail("Cannot read the finished archive");
    return {true, {}};
}

ZipWriter::Result ZipWriter::WriteTo(const std::filesystem::path& path) const {
    std::string bytes;
    // Nothing is written unless the whole archive was built, so a failed build leaves the target
    // alone.
    if (Result built = Build(bytes); !built) return built;
    if (!Files::WriteAtomic(path, bytes)) return Fail("Cannot write [" + path.string() + "]");
    return {true, {}};
}

}  // namespace engine
