#pragma once
// The save file's cryptography, on OpenSSL's EVP interface: PBKDF2-HMAC-SHA256 key derivation and
// AES-256-GCM sealing of single values, plus the base64 text the file keeps them in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;

// PBKDF2-HMAC-SHA256 giving `length` bytes; nothing on failure.
std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                                        std::size_t length = kKeySize);

// AES-256-GCM. Encrypt returns ciphertext followed by the 16-byte tag.
std::optional<std::string> AesGcmEncrypt(std::string_view key, std::string_view nonce, std::string_view aad,
                                         std::string_view plaintext);
// Nothing when the key is wrong or the data, nonce or aad were changed (the tag does not match).
std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view nonce, std::string_view aad,
                                         std::string_view ciphertextAndTag);

// Cryptographically strong random bytes.
std::string RandomBytes(std::size_t n);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

std::string ToHex(std::string_view bytes);

}  // namespace engine::crypto
