/*
 * Turns sign-in statuses and leaderboard scopes into fixed names, returned as views of string
 * literals that callers may keep without copying.
 */
#include "engine/kits/GameServices.h"

namespace engine {

std::string_view GameServices::Name(AuthStatus status) {
    switch (status) {
        case AuthStatus::NotAvailable:
            return "NotAvailable";
        case AuthStatus::Authenticating:
            return "Authenticating";
        case AuthStatus::Authenticated:
            return "Authenticated";
        case AuthStatus::Unauthenticated:
            return "Unauthenticated";
    }
    // An enum can hold any number of its underlying type, so a status cast from 4 ends here
    // instead of running off the function's end.
    return "Unknown";
}

std::string_view GameServices::Name(TimeScope scope) {
    switch (scope) {
        case TimeScope::Today:
            return "Today";
        case TimeScope::Week:
            return "Week";
        case TimeScope::AllTime:
            return "AllTime";
    }
    return "Unknown";
}

std::string_view GameServices::Name(PlayerScope scope) {
    switch (scope) {
        case PlayerScope::Global:
            return "Global";
        case PlayerScope::FriendsOnly:
            return "FriendsOnly";
    }
    // Likewise for any scope other than 0 or 1.
    return "Unknown";
}

}  // namespace engine
