/*
 * Hands the address to QDesktopServices and ignores whether it opened.
 */
#include "ui/LinkOpener.h"

#include <QDesktopServices>

void DesktopLinkOpener::Open(const QUrl& url) { QDesktopServices::openUrl(url); }
