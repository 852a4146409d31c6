/*
 * Converts command-line bytes to QString and back without loss, escaping each byte that starts no
 * UTF-8 character as the single unit 0xDC00 + byte.
 */
#include "gui/app/ArgumentBytes.h"

namespace vexa::gui {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 character at `at`, or 0 when the byte there
// starts none (a stray continuation byte, a cut or overlong sequence).
qsizetype characterLength(const QByteArray& bytes, qsizetype at) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80)
        return 1;
    // A length is accepted when its bytes decode and re-encode unchanged. An invalid prefix
    // decodes to U+FFFD and fails, so E3 81 82 is tried at 2 and taken at 3.
    for (qsizetype length = 2; length <= 4 && at + length <= bytes.size(); ++length) {
        const QByteArray character = bytes.mid(at, length);
        if (QString::fromUtf8(character).toUtf8() == character)
            return length;
    }
    return 0;
}

bool isEscapedByte(const QString& text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    // A low surrogate that follows a high one belongs to a real character outside the BMP, not to
    // an escaped byte.
    const bool pairEnd = at > 0 && text[at - 1].isHighSurrogate();
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && !pairEnd;
}

}  // namespace

QString ArgumentText(const QByteArray& bytes) {
    QString text;
    // A byte never yields more than one UTF-16 unit, so the byte count bounds the size.
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = characterLength(bytes, at)) {
            text += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        } else {
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

QByteArray ArgumentBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plain = 0;  // where the text not yet written begins
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isEscapedByte(text, at))
            continue;
        bytes += QStringView(text).mid(plain, at - plain).toUtf8();
        bytes += static_cast<char>(text[at].unicode() - kEscapeBase);
        plain = at + 1;
    }
    bytes += QStringView(text).mid(plain).toUtf8();
    return bytes;
}

}  // namespace vexa::gui
