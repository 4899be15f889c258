#pragma once

namespace engine {

// What the cipher library (OpenSSL) keeps per thread for the ciphers, digests and random bytes.
class CryptoThreadState {
public:
    // Frees the calling thread's state; it is made again on next use. Shared workers call it after
    // their cipher work, since the library's clean-up at exit can run before the workers end and would
    // leave their state behind.
    static void Release();
};

}  // namespace engine
