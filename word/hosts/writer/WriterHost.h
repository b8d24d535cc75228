#pragma once
// LibreOffice Writer as the document host: "Word.Application" answered by an
// office of our own, driven through UNO.

class HostRegistry;

// Registers the host under the name "writer".
void RegisterWriterHost(HostRegistry& registry);
