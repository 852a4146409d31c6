#pragma once
// Command-line arguments are bytes, and file names need not be UTF-8. Qt's
// parser wants text, so each argument is read as UTF-8 with every byte that
// is not part of a UTF-8 character kept as one code unit U+DC80 … U+DCFF
// (a surrogate never found in decoded text); ArgumentBytes gives the exact
// bytes back. Valid UTF-8 reads as the same text as QString::fromUtf8 gives.
#include <QByteArray>
#include <QString>

namespace vexa::gui {

QString ArgumentText(const QByteArray& bytes);
QByteArray ArgumentBytes(const QString& text);

}  // namespace vexa::gui
