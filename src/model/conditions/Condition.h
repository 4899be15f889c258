#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

class Game;

// A goal of a mission, checked against the running game and described in a localised sentence; the
// kinds combine into trees. Every live record clears the cached words when the language changes.
class Condition {
public:
    Condition();
    Condition(const Condition& other);
    Condition& operator=(const Condition& other);
    virtual ~Condition() = default;

    std::string uid;
    bool lockOnSuccess = false;
    bool prevState = false;

    const std::string& UID() const { return uid; }

    virtual bool Check(const Game& game) = 0;
    virtual std::string Description() = 0;
    virtual void ClearCacheStrings();
    // A copy for one game: nested conditions are copied too, so no remembered state is shared.
    virtual std::shared_ptr<Condition> Clone() const = 0;

    void OverrideStateToComplete() { prevState = true; }

    // Appends the goal sentence of the tree to sb (the caller clears it and may put a prefix in it).
    static void GenerateDescription(const Condition* condition, std::string& sb);
    static void CollectConditions(const Condition* current, std::vector<const Condition*>& positive,
                                  std::vector<const Condition*>& negative,
                                  std::vector<const Condition*>& timing,
                                  std::vector<const Condition*>& nottiming, bool direct);
    static void PositiveDescription(const Condition* condition, std::string& sb);
    static void NegativeDescription(const Condition* condition, std::string& sb);

protected:
    // The words shared by every kind, filled on first use and emptied on a language change.
    struct SharedWords {
        std::string andWord;
        std::string beforeTurn;
        std::string afterTurn;
        std::string beforeAfterTurn;
        std::string build;
        std::string connect;
        std::string destroy;
        std::string lessThan;
    };
    static SharedWords& Words();
    // The cached word of slot, looked up with key when it is empty.
    static const std::string& Cached(std::string& slot, const char* key);
    // The buffer every Description builds its sentence in.
    static std::string& Buffer();

private:
    void SubscribeToLanguage();
    engine::Subscription _languageSubscription;
};
