#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The newest lines of the log, oldest first, at most `capacity` of them: a full ring drops its
// oldest line for each new one. Its room is taken once, up front. Not thread-safe on its own.
class LogRing {
public:
    explicit LogRing(std::size_t capacity);

    void Push(std::string line);
    // Oldest first.
    std::vector<std::string> Lines() const;
    std::size_t Size() const { return _lines.size(); }
    std::size_t Capacity() const { return _capacity; }
    void Clear();

private:
    std::size_t _capacity;
    std::vector<std::string> _lines;
    std::size_t _oldest = 0;  // index of the oldest line once the ring is full
};
