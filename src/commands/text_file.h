#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PageBox;
class QPlainTextEdit;
class QWidget;

namespace commands {

// The text a text file's bytes hold:
// - a file that starts with the UTF-8 byte-order mark is UTF-8 (the mark is
//   dropped);
// - otherwise a file that is valid code page 932 throughout is code page 932;
// - otherwise a file that is valid UTF-8 throughout is UTF-8;
// - otherwise it is code page 932, where a byte that is not valid arrives as
//   one U+FFFD (which a page holds as "?").
// What Output writes is always valid code page 932, so it always comes back
// through Input unchanged. A short UTF-8 file without the mark may happen to be
// valid code page 932 too, and then reads as code page 932; the longer the
// text, the rarer that is.
QString TextFromFileBytes(std::string_view bytes);

// What OutputTextFile writes for a page: its text with CR LF line breaks in
// code page 932, nothing added.
std::string FileBytesFromText(const QString& fileText);

// The longest file Input reads at all: no longer file can decode to a text the
// settings file holds (a character takes at most four bytes in UTF-8 and at
// least one in code page 932; three more for the byte-order mark).
std::uintmax_t LongestReadableTextFile();

// Text ▸ Input (Text) and the style dialog's import: sets ImportTarget to
// `target` (0 the current page, 1 a style text), asks for a file in the open
// dialog, reads it whole into ImportBuffer and inserts it into `box` in place
// of the selection. A cancelled dialog does nothing. A file that cannot be
// read, or whose text would make the box's text longer than the settings file
// can hold, inserts nothing, leaves ImportBuffer as it was and comes back as
// the message the window shows.
std::optional<QString> InputTextFile(QWidget* owner, std::uint8_t target, QPlainTextEdit& box);

// Text ▸ Output (Text): asks for a name in the save dialog and writes the whole
// page as the file's complete new content; the old file stays whole until the
// new one is complete (see platform::ReplaceChosenFile). The settings file,
// the recovery record, their temporary files and the program file are
// refused, however the path reaches them. A failure or a refusal comes back as
// the message the window shows; the page is never changed.
std::optional<QString> OutputTextFile(QWidget* owner, const PageBox& page);

}  // namespace commands
