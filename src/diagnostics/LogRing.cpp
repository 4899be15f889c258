/*
 * Appends lines until the store reaches its capacity, then overwrites the oldest slot in place, so
 * `_oldest` stays 0 until the ring is full.
 */
#include "diagnostics/LogRing.h"

#include <utility>

LogRing::LogRing(std::size_t capacity) : _capacity(capacity == 0 ? 1 : capacity) {
    _lines.reserve(_capacity);
}

void LogRing::Push(std::string line) {
    if (_lines.size() < _capacity) {
        _lines.push_back(std::move(line));
        return;
    }
    _lines[_oldest] = std::move(line);
    _oldest = (_oldest + 1) % _capacity;
}

std::vector<std::string> LogRing::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(_lines.size());
    // In a full ring of 3 with `_oldest` at 1, this reads slots 1, 2, 0.
    for (std::size_t i = 0; i < _lines.size(); ++i) lines.push_back(_lines[(_oldest + i) % _lines.size()]);
    return lines;
}

void LogRing::Clear() {
    _lines.clear();
    _oldest = 0;
}
