#include "net/PublicSuffix.h"

#include "net/Cookie.h"

#if defined(KESTREL_HAVE_LIBPSL)
#include <libpsl.h>

#include <memory>
#endif

namespace {
#if defined(KESTREL_HAVE_LIBPSL)
struct PslFree {
    void operator()(psl_ctx_t* context) const { psl_free(context); }
};

// Loaded once, read-only from then on.
const psl_ctx_t* SuffixList() {
    static const std::unique_ptr<psl_ctx_t, PslFree> latest(psl_latest(nullptr));
    return latest ? latest.get() : psl_builtin();
}
#endif
} // namespace

bool IsPublicSuffix(const QString& domain) {
    if (domain.isEmpty() || !domain.contains(u'.'))
        return true;
#if defined(KESTREL_HAVE_LIBPSL)
    if (const psl_ctx_t* list = SuffixList()) {
        // Without the "*" rule a name the list does not know ("localhost",
        // "internal") is no suffix: only the bare names above are.
        return psl_is_public_suffix2(list, domain.toUtf8().constData(),
                                     PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) != 0;
    }
#endif
    return false;
}

QString RegistrableDomain(const QString& host) {
    if (IsAddressLiteral(host))
        return host;
#if defined(KESTREL_HAVE_LIBPSL)
    if (const psl_ctx_t* list = SuffixList()) {
        const QByteArray name = host.toUtf8();
        const char* registrable = psl_registrable_domain(list, name.constData());
        return registrable ? QString::fromUtf8(registrable) : host;
    }
#endif
    // The last two labels, which is right for most of the names that matter.
    const qsizetype last = host.lastIndexOf(u'.');
    const qsizetype second = last > 0 ? host.lastIndexOf(u'.', last - 1) : -1;
    return second < 0 ? host : host.mid(second + 1);
}
