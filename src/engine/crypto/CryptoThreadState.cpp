/*
 * Releases the resources OpenSSL keeps for the calling thread.
 */
#include "engine/crypto/CryptoThreadState.h"

#include <openssl/crypto.h>

namespace engine {

void CryptoThreadState::Release() { OPENSSL_thread_stop(); }

}  // namespace engine
