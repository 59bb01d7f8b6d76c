// The explanation behind the naming dialog's help link.
#pragma once

#include <QString>

// What the prefixes and suffixes do and the escape codes they may hold.
QString NamingHelpText();
