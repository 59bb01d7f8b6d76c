// The answers of Instagram's web API, read with a JSON parser: the account
// lookup, one page of the account's feed, and the answers that ask for a login.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct ST_APIPROFILE {
    QString userId; // digits only
    bool isPrivate = false;
};

struct ST_APIPICTURE {
    QString address;
    QString caption; // the post's caption; empty when it has none
};

struct ST_APIFEEDPAGE {
    QList<ST_APIPICTURE> pictures; // in listing order, carousel children in their order
    bool moreAvailable = false;
    QString nextMaxId;
};

// The account of a profile answer; nothing when the answer is not JSON, names
// no account, or gives an id that is not a plain number (it becomes part of
// later request paths).
std::optional<ST_APIPROFILE> ParseApiProfile(const QByteArray& body);

// The pictures of one feed page; nothing when the answer is not a feed page.
// Videos are left out; a post without a usable picture is passed over.
std::optional<ST_APIFEEDPAGE> ParseApiFeedPage(const QByteArray& body);

// Whether the answer is the API's way of saying that only a logged-in user
// may go on (login, checkpoint or challenge required).
bool ApiAnswerAsksForLogin(const QByteArray& body);
