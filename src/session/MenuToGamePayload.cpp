/*
 * Holds the one hand-over record, created on first use.
 */
#include "session/MenuToGamePayload.h"

MenuToGamePayload& MenuToGamePayload::Shared() {
    static MenuToGamePayload payload;
    return payload;
}
