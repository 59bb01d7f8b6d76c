#include "net/login/ChromiumCrypto.h"

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr int KEY_BYTES = 16;
const QByteArray SALT = QByteArrayLiteral("saltysalt");
const QByteArray FIXED_PASSWORD = QByteArrayLiteral("peanuts");
const QByteArray IV(16, ' ');

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
} // namespace

QByteArray ChromiumKeyFromPassword(const QByteArray& password) {
    QByteArray key(KEY_BYTES, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(SALT.constData()),
                               static_cast<int>(SALT.size()), 1, KEY_BYTES,
                               reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

QByteArray ChromiumFixedKey() {
    return ChromiumKeyFromPassword(FIXED_PASSWORD);
}

std::optional<QByteArray> ChromiumDecrypt(const QByteArray& key, const QByteArray& cipherText) {
    if (key.size() != KEY_BYTES || cipherText.isEmpty() || cipherText.size() % 16 != 0)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                                       reinterpret_cast<const unsigned char*>(key.constData()),
                                       reinterpret_cast<const unsigned char*>(IV.constData())) != 1)
        return std::nullopt;
    QByteArray plain(cipherText.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (EVP_DecryptUpdate(context.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(cipherText.constData()),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    plain.truncate(written + finalWritten);
    return plain;
}
