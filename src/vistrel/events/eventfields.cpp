// Copyright (c) Vistrel developers
#include "events/eventfields.h"

#include "ui/fieldtable.h"

#include <QCoreApplication>

namespace eventfields {

namespace {

// Builds one check rule for each kind of event text, with its label translated at the moment the
// rule is asked for. The event text gets the longest-text limit, while the category and the
// comment pass -1.
QString translated(const char *text)
{
    return QCoreApplication::translate("EventFields", text);
}

} // namespace

fieldcheck::Rule eventText()
{
    return fieldcheck::Rule::text(translated("Event"), fieldtable::longestText, true);
}

fieldcheck::Rule category()
{
    return fieldcheck::Rule::text(translated("Categorie"), -1);
}

fieldcheck::Rule comment()
{
    return fieldcheck::Rule::text(translated("Description / Comment"), -1);
}

} // namespace eventfields
