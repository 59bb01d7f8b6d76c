/*
 * Fills text templates from named values and lists, with two ways of escaping text for JSON.
 * FillTemplate starts a CFiller with the caller's values as the outermost scope; Fill copies plain
 * text and passes the tags on to be replaced, repeated, tested or included. Sections and includes
 * call Fill again on their own text with the same output, and a repeated section first puts its
 * list entry on top of the scope. An error is noted and filling goes on, so the result may have
 * gaps.
 */
#include "ApiTemplate.h"

#include <vector>

CTemplateValues& CTemplateValues::Set(const QString& name, const QString& text) {
    texts_.insert(name, text);
    return *this;
}

CTemplateValues& CTemplateValues::Add(const QString& listName) {
    // Gives the new entry, not this object, so chained Set calls fill the entry. A later Add to
    // the same list may move the entries in memory, after which the reference must not be used.
    return lists_[listName].emplace_back();
}

CTemplateValues& CTemplateValues::DeclareList(const QString& listName) {
    // The lookup alone creates an empty list, so {{#name}} writes nothing instead of reporting a
    // missing list; one already there is kept.
    lists_[listName];
    return *this;
}

void CTemplateValues::Merge(const CTemplateValues& other) {
    for (auto it = other.texts_.cbegin(); it != other.texts_.cend(); ++it)
        texts_.insert(it.key(), it.value());
    // A list of the same name is replaced whole, not extended.
    for (const auto& [name, list] : other.lists_)
        lists_[name] = list;
}

const QString* CTemplateValues::Text(const QString& name) const {
    const auto it = texts_.constFind(name);
    return it == texts_.cend() ? nullptr : &it.value();
}

const std::vector<CTemplateValues>* CTemplateValues::List(const QString& name) const {
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : &it->second;
}

QByteArray EscapeJsonText(QStringView text) {
    static constexpr char kHex[] = "0123456789abcdef";
    QByteArray escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        switch (code) {
        case u'"':
            escaped += "\\\"";
            break;
        case u'\\':
            escaped += "\\\\";
            break;
        case u'/':
            escaped += "\\/";
            break;
        case u'\n':
            escaped += "\\n";
            break;
        case u'\r':
            escaped += "\\r";
            break;
        case u'\t':
            escaped += "\\t";
            break;
        default:
            if (code >= 0x20 && code < 0x7F) {
                escaped += char(code);
            } else {
                escaped += "\\u";
                escaped += kHex[(code >> 12) & 0xF];
                escaped += kHex[(code >> 8) & 0xF];
                escaped += kHex[(code >> 4) & 0xF];
                escaped += kHex[code & 0xF];
            }
        }
    }
    return escaped;
}

QByteArray EscapeJsonUtf8(QStringView text) {
    QByteArray escaped;
    const QByteArray utf8 = text.toUtf8();
    escaped.reserve(utf8.size() + 16);
    for (const char c : utf8) {
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                escaped +=
                    "\\u00" +
                    QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                escaped += c;
        }
    }
    return escaped;
}

namespace {

// The values in scope: the innermost list entry first.
using Scope = std::vector<const CTemplateValues*>;

// Includes may include, but a file that includes itself must not hang the server.
constexpr int kMostIncludeDepth = 8;

class CFiller {
public:
    CFiller(TemplateIncluder includer, QString* error) : includer_(includer), error_(error) {}

    // depth counts includes only; sections pass it on unchanged.
    void Fill(QByteArrayView text, Scope& scope, QByteArray& out, int depth) {
        qsizetype at = 0;
        while (at < text.size()) {
            const qsizetype open = text.indexOf("{{", at);
            if (open < 0) {
                out.append(text.sliced(at));
                return;
            }
            out.append(text.sliced(at, open - at));
            const qsizetype close = text.indexOf("}}", open + 2);
            if (close < 0) {
                Fail(QStringLiteral("a {{ without }}"));
                out.append(text.sliced(open));
                return;
            }
            const QByteArrayView tag = text.sliced(open + 2, close - open - 2).trimmed();
            // Past the tag by default; FillSection replaces this with the position after its
            // closing tag.
            at = close + 2;
            // front() needs a non-empty tag. An empty one, like a stray {{/name}}, ends in
            // Substitute and is reported as having no value.
            const char kind = tag.isEmpty() ? '\0' : tag.front();
            if (kind == '#' || kind == '?' || kind == '^') {
                at = FillSection(kind, QString::fromUtf8(tag.sliced(1)), text, at, scope, out,
                                 depth);
            } else if (kind == '>') {
                Include(QString::fromUtf8(tag.sliced(1).trimmed()), scope, out, depth);
            } else {
                Substitute(QString::fromUtf8(tag), scope, out);
            }
        }
    }

private:
    void Fail(const QString& what) {
        // Only the first message is kept. A string that isn't empty at the start is never
        // overwritten, so the caller has to pass an empty one.
        if (error_ != nullptr && error_->isEmpty())
            *error_ = what;
    }

    static const QString* FindText(const QString& name, const Scope& scope) {
        // From the back, where FillSection puts the current entry, so an entry's value hides an
        // outer one of the same name.
        for (auto it = scope.rbegin(); it != scope.rend(); ++it)
            if (const QString* text = (*it)->Text(name))
                return text;
        return nullptr;
    }

    static const std::vector<CTemplateValues>* FindList(const QString& name, const Scope& scope) {
        for (auto it = scope.rbegin(); it != scope.rend(); ++it)
            if (const auto* list = (*it)->List(name))
                return list;
        return nullptr;
    }

    void Substitute(const QString& tag, const Scope& scope, QByteArray& out) {
        const qsizetype colon = tag.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? tag : tag.left(colon);
        const QString form = colon < 0 ? QString() : tag.mid(colon + 1);
        // The text found is written out without being scanned again, so braces in a value stay as
        // they are.
        const QString* text = FindText(name, scope);
        if (text == nullptr) {
            Fail(QStringLiteral("no value for {{%1}}").arg(name));
            return;
        }
        if (form == QStringLiteral("json"))
            out += EscapeJsonUtf8(*text);
        else if (form == QStringLiteral("ascii"))
            out += EscapeJsonText(*text);
        else if (form.isEmpty())
            out += text->toUtf8();
        else
            Fail(QStringLiteral("no form :%1 in {{%2}}").arg(form, tag));
    }

    // The end of the section's body: the matching {{/name}}, nested sections
    // of the same name counted.
    static qsizetype FindSectionEnd(QByteArrayView text, qsizetype from, const QByteArray& name,
                                    qsizetype& after) {
        // The match is exact, so a closing tag may not contain spaces: {{/ name }} isn't found.
        const QByteArray closing = "{{/" + name + "}}";
        int depth = 1;
        qsizetype at = from;
        while (true) {
            const qsizetype next = text.indexOf(closing, at);
            if (next < 0)
                return -1;
            // The three kinds share one form of closing tag, so openings of each count. In
            // {{#a}}x{{?a}}y{{/a}}z{{/a}} the first closing tag meets depth 2 and lowers it to 1,
            // the second ends the section.
            for (const char* kind : {"{{#", "{{?", "{{^"}) {
                const QByteArray opening = kind + name + "}}";
                for (qsizetype o = text.indexOf(opening, at); o >= 0 && o < next;
                     o = text.indexOf(opening, o + 1))
                    ++depth;
            }
            if (--depth == 0) {
                after = next + closing.size();
                return next;
            }
            at = next + closing.size();
        }
    }

    qsizetype FillSection(char kind, const QString& name, QByteArrayView text, qsizetype from,
                          Scope& scope, QByteArray& out, int depth) {
        qsizetype after = 0;
        const qsizetype end = FindSectionEnd(text, from, name.toUtf8(), after);
        if (end < 0) {
            Fail(QStringLiteral("{{%1%2}} is not closed").arg(QLatin1Char(kind)).arg(name));
            // With no end to find, the rest of this text is dropped.
            return text.size();
        }
        const QByteArrayView body = text.sliced(from, end - from);
        if (kind == '#') {
            const auto* list = FindList(name, scope);
            if (list == nullptr) {
                Fail(QStringLiteral("no list for {{#%1}}").arg(name));
                return after;
            }
            bool first = true;
            for (const CTemplateValues& entry : *list) {
                // Entries are parts of a JSON array.
                if (!first)
                    out += ',';
                first = false;
                // Names missing from the entry are still found further out.
                scope.push_back(&entry);
                Fill(body, scope, out, depth);
                scope.pop_back();
            }
            return after;
        }
        const QString* found = FindText(name, scope);
        // A missing name counts as unset and isn't an error here; the text "0" counts as set.
        const bool set = (found != nullptr && !found->isEmpty()) ||
                         (FindList(name, scope) != nullptr && !FindList(name, scope)->empty());
        // '?' fills the body when set, '^' when not.
        if (set == (kind == '?'))
            Fill(body, scope, out, depth);
        return after;
    }

    void Include(const QString& name, Scope& scope, QByteArray& out, int depth) {
        // The outermost text has depth 0, so eight nested includes are filled and a ninth is
        // refused.
        if (depth >= kMostIncludeDepth) {
            Fail(QStringLiteral("{{>%1}} includes too deep").arg(name));
            return;
        }
        // Fill works on a view of these bytes, so they have to stay alive until it returns.
        QByteArray included = includer_ != nullptr ? includer_(name) : QByteArray();
        if (included.isEmpty()) {
            Fail(QStringLiteral("no file for {{>%1}}").arg(name));
            return;
        }
        Fill(included, scope, out, depth + 1);
    }

    TemplateIncluder includer_;
    QString* error_;
};

} // namespace

QByteArray FillTemplate(const QByteArray& text, const CTemplateValues& values,
                        TemplateIncluder includer, QString* error) {
    QByteArray out;
    out.reserve(text.size());
    // The scope holds pointers into the caller's values, which must not change during the filling.
    Scope scope{&values};
    CFiller(includer, error).Fill(text, scope, out, 0);
    return out;
}
