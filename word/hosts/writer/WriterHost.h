#pragma once
// LibreOffice Writer as the document host: "Word.Application" answered by an
// office of our own, driven through UNO.

class HostRegistry;
class OfficeStartWatch;

// Registers the host under the name "writer"; `watch`, when given, shows the
// office's start to the user.
void RegisterWriterHost(HostRegistry& registry, OfficeStartWatch* watch = nullptr);
