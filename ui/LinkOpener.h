#pragma once
// Opens the author's web address in the browser: through Qt, never a shell.

#include <QUrl>

#include "base/Seam.h"

// The one place the address is defined.
inline const char* const kAuthorAddress = "https://jargonix.example.org";
inline QUrl AuthorUrl() { return QUrl(QString::fromLatin1(kAuthorAddress)); }

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Returns at once; a browser that cannot start shows nothing.
  virtual void Open(const QUrl& url) = 0;
};

class DesktopLinkOpener final : public LinkOpener {
 public:
  void Open(const QUrl& url) override;
};

using Link = Seam<LinkOpener, DesktopLinkOpener>;
