#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The developer setting that scripts how the local kits answer (fail, never answer, or answer with a
// chosen status), as entries name -> value. Read from the "kits" member of settings.json in the user
// data folder ({"signIn": "error", "scores": "consent"}), each entry overridden by $COLONY_KITS
// ("signIn=error,scores=consent"; "," or ";" between entries). The names and values each kit takes
// are listed in README.md. A value a kit does not know is logged and the kit's default is used.
class KitScript {
public:
    static constexpr const char* ENVIRONMENT = "COLONY_KITS";
    static constexpr const char* MEMBER = "kits";

    static KitScript FromSettings();
    // The environment form; malformed entries are logged and skipped.
    static KitScript Parse(std::string_view text);

    void Set(std::string name, std::string value);
    bool Has(std::string_view name) const;
    // The entry when it is one of `allowed`; else (logged when set) the fallback.
    std::string Choose(std::string_view name, std::initializer_list<std::string_view> allowed,
                       std::string_view fallback) const;
    // The entry as it stands, or the fallback.
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    // Logs every entry whose name is not among the known ones (a typing error would otherwise go unseen).
    void WarnAboutUnknownNames(std::initializer_list<std::string_view> known) const;

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace engine
