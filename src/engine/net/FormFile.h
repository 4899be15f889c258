#pragma once

#include <string>

namespace engine {

// One file part of a multipart form: the part's name, the file name the receiver sees and the bytes.
struct FormFile {
    std::string partName;
    std::string fileName;
    std::string bytes;
    std::string contentType = "application/octet-stream";
};

}  // namespace engine
