/*
 * Derives keys, seals and opens values and turns bytes into text on top of OpenSSL. A key from the
 * password derivation feeds the AES-GCM pair, which takes the same key, nonce and additional data
 * on both sides. The nonce is not part of the sealed output, so a caller has to keep it beside the
 * ciphertext. Failures come back as an empty optional, except for missing randomness, which
 * throws. The functions share no state.
 */
#include "engine/storage/Crypto.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace engine::crypto {
namespace {
// Lets unique_ptr release the OpenSSL context on each early return of the cipher functions below.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;
const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
}  // namespace

// OpenSSL fills the buffer in place, so it is sized to the wanted length first. Zero iterations or
// a zero length are refused before the call.
std::optional<std::string> Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                                        std::size_t length) {
    if (iterations < 1 || length == 0) return std::nullopt;
    std::string out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), U(salt), int(salt.size()), iterations,
                          EVP_sha256(), int(length), reinterpret_cast<unsigned char*>(out.data())) != 1)
        return std::nullopt;
    return out;
}

// The result is exactly kTagSize bytes longer than the plaintext: 5 bytes of text give 21. GCM
// loses its protection when a nonce is used twice with one key, so each call under a key needs a
// fresh one.
std::optional<std::string> AesGcmEncrypt(std::string_view key, std::string_view nonce, std::string_view aad,
                                         std::string_view plaintext) {
    if (key.size() != kKeySize || nonce.size() != kNonceSize) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    int len = 0;
    std::string out(plaintext.size() + kTagSize, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The order matters: choose the cipher, then set the nonce length, then load key and nonce,
    // which are read with that length.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(key), U(nonce)) != 1)
        return std::nullopt;
    // A null output pointer tells OpenSSL that these bytes are authenticated only. They must go in
    // before any text and are not part of the result.
    if (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(aad), int(aad.size())) != 1)
        return std::nullopt;
    int total = 0;
    if (!plaintext.empty()) {
        if (EVP_EncryptUpdate(ctx.get(), o, &len, U(plaintext), int(plaintext.size())) != 1) return std::nullopt;
        total = len;
    }
    if (EVP_EncryptFinal_ex(ctx.get(), o + total, &len) != 1) return std::nullopt;
    total += len;
    // The tag exists only after the final call; it is written straight behind the ciphertext,
    // where AesGcmDecrypt splits it off.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), o + total) != 1) return std::nullopt;
    out.resize(std::size_t(total) + kTagSize);
    return out;
}

// Input shorter than a tag is refused, which also keeps the subtraction below from wrapping.
// Exactly 16 bytes is valid and stands for an empty plaintext.
std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view nonce, std::string_view aad,
                                         std::string_view data) {
    if (key.size() != kKeySize || nonce.size() != kNonceSize || data.size() < kTagSize) return std::nullopt;
    std::string_view cipher = data.substr(0, data.size() - kTagSize);
    std::string tag(data.substr(data.size() - kTagSize));
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    int len = 0;
    std::string out(cipher.size() + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(key), U(nonce)) != 1)
        return std::nullopt;
    if (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(aad), int(aad.size())) != 1)
        return std::nullopt;
    int total = 0;
    if (!cipher.empty()) {
        if (EVP_DecryptUpdate(ctx.get(), o, &len, U(cipher), int(cipher.size())) != 1) return std::nullopt;
        total = len;
    }
    // The expected tag has to be set before the final call, because that call does the comparison.
    // Until it succeeds the bytes in the buffer are unverified, so a failure drops them and
    // returns nothing.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1) return std::nullopt;
    if (EVP_DecryptFinal_ex(ctx.get(), o + total, &len) != 1) return std::nullopt;
    total += len;
    out.resize(std::size_t(total));
    return out;
}

// Throws instead of returning short or predictable bytes, so a caller never mistakes a failure for
// a usable key or nonce.
std::string RandomBytes(std::size_t n) {
    std::string out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(n)) != 1)
        throw std::runtime_error("no random source");
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes becomes 24 bits and then four 6-bit letters. The casts
    // through uint8_t stop bytes of 0x80 and up from being sign-extended over their neighbours.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                          std::uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over and '=' fills the group to four: the two bytes of "Ma" give
    // "TWE=", while "M" alone gives "TQ==".
    if (i < bytes.size()) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict decoding: the length must be a multiple of four, and line breaks, spaces or other letters
// fail the whole text. Empty text gives an empty string.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + std::size_t(k)];
            int d;
            // Padding counts only in the last two places of the final group; anywhere else '='
            // falls through to val and is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;
                d = val(c);
                if (d < 0) return std::nullopt;
            }
            v = v << 6 | std::uint32_t(d);
        }
        // Each padding sign drops one byte: "TWE=" gives two bytes, "TQ==" one.
        out += char(v >> 16);
        if (pad < 2) out += char((v >> 8) & 0xff);
        if (pad < 1) out += char(v & 0xff);
    }
    return out;
}

std::string ToHex(std::string_view bytes) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // The cast keeps the index within 0 to 15 for bytes of 0x80 and up: 0xAB gives "ab".
        out += kDigits[std::uint8_t(c) >> 4];
        out += kDigits[std::uint8_t(c) & 15];
    }
    return out;
}

}  // namespace engine::crypto
