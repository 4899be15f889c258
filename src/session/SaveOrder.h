#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// Keeps the device copy of every key from going backwards. Each write or delete takes a ticket when it
// is asked for (on the main thread); carrying it out later, on any thread, happens under the one
// process-wide save lock and only when no later ticket of the same key has been carried out yet. So a
// slow older save that arrives after a newer one is dropped, and a delete drops every write asked
// before it that has not landed yet.
class SaveOrder {
public:
    using Ticket = std::uint64_t;
    enum class Outcome { Done, Failed, Superseded };

    static Ticket Reserve(const std::string& key);
    // Runs `action` (true = succeeded) under the save lock unless a later ticket of the key came first.
    static Outcome CarryOut(const std::string& key, Ticket ticket, const std::function<bool()>& action);
    // The lock held around every save file write (device copies and plain JSON copies).
    static std::mutex& SaveLock();
};
