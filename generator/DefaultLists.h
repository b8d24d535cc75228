#pragma once
#include "generator/VectorStore.h"

// The lists the program is created with, in Windows-1252, position 0 first,
// duplicates included. They stand when the expressions file cannot be opened.
const VectorStore::Lists& DefaultLists();
