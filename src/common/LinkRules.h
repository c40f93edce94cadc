#pragma once
// Links selected in a text (a contact's note, a note): which selections the link button
// offers, which it refuses to open and what it hands to the shell.
#include <QtCore/QString>
#include <functional>

namespace vellamora::links {

// The plausible e-mail address check.
bool plausibleEmail(const QString &text);
// Whether the link button is offered for the selection: an address prefix (www, http://,
// https://, skype:, mailto:, callto:, any letter case), an existing file or folder
// (`exists`), or a plausible e-mail address.
bool isLink(const QString &selection, const std::function<bool(const QString &)> &exists);
// Command words that are never opened, whatever their letter case.
bool isRefusedWord(const QString &selection);
// What the shell opens for a selection: "mailto:" + S when an "@" lies within its first
// 50 characters, else S; empty when nothing is to be opened (refused or empty).
QString openTarget(const QString &selection);

} // namespace vellamora::links
