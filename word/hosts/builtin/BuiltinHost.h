#pragma once
// The built-in document host: "Word.Application" answered by a document
// window of our own (DocumentWindow), member by member.

class HostRegistry;

// Registers the host under the name "builtin".
void RegisterBuiltinHost(HostRegistry& registry);
