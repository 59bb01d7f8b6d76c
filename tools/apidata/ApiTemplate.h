// The placeholder form of the answer files under tests/data/api (described in
// that folder's README): {{name}}, {{name:json}}, {{#list}}…{{/list}},
// {{?name}}…{{/name}}, {{^name}}…{{/name}} and {{>file}}.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <map>
#include <vector>

// The values one answer is filled with: texts by name, and lists of entries
// whose own values stand before the enclosing ones inside a list section.
class CTemplateValues {
public:
    CTemplateValues& Set(const QString& name, const QString& text);
    // Appends an empty entry to the list of that name and returns it.
    CTemplateValues& Add(const QString& listName);
    // A list of that name, empty unless entries are added.
    CTemplateValues& DeclareList(const QString& listName);
    // The values of other, same names replaced.
    void Merge(const CTemplateValues& other);

    const QString* Text(const QString& name) const;
    const std::vector<CTemplateValues>* List(const QString& name) const;

private:
    QHash<QString, QString> texts_;
    std::map<QString, std::vector<CTemplateValues>> lists_;
};

// JSON string contents as the legacy pages wrote them: ASCII only, "\/" for
// slashes, \uXXXX (surrogate pairs beyond the BMP) for everything else.
QByteArray EscapeJsonText(QStringView text);

// JSON string contents as the web API writes them: UTF-8, only quotes,
// backslashes and control characters escaped.
QByteArray EscapeJsonUtf8(QStringView text);

// Reads the file {{>name}} names; empty when there is none.
using TemplateIncluder = QByteArray (*)(const QString& name);

// Fills a template. A name without a value fills in nothing; error (when
// given) then names the first such placeholder or unclosed section.
QByteArray FillTemplate(const QByteArray& text, const CTemplateValues& values,
                        TemplateIncluder includer, QString* error = nullptr);
