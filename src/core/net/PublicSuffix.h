// Public suffixes ("com", "co.uk", "github.io"): names under which anyone may
// register a domain of their own, so that a cookie for one of them would go to
// every site below it. The list is libpsl's (the newest of its built-in copy
// and the system's file) where the build has it; without it only bare
// top-level names count as suffixes. Safe for use from any thread.
#pragma once

#include <QString>

// domain in lower case, without a leading dot.
bool IsPublicSuffix(const QString& domain);

// The part of host that one owner registered ("example.co.uk" for
// "a.example.co.uk"); the host itself for an address, a public suffix or a
// single label. host in lower case.
QString RegistrableDomain(const QString& host);
