// Copyright (c) Vistrel developers
#pragma once
#include "core/prefetch.h"
#include "data/largearray.h"
#include "data/registrationmaps.h"
#include "data/tagobserver.h"

#include <QMultiHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <vector>

class QObject;
class TagEntry;
class TagStore;
class TagTarget;

/// The way from each server reference to what a pushed change of it touches: for every name
/// the reference stands for, the name's entry and the objects and windows registered under
/// the name. It follows the store and both update lists as their observer and mends exactly
/// the routes of the names and references that change, so that a push costs one lookup by
/// reference however many tags are held.
///
/// The routes are the places of an open-addressing table, one cache line each, and a short
/// reference is compared inside its route: with a million references, a lookup usually
/// touches one line on one memory page, not an index place first and then the route.
class TagRoutes : private TagObserver
{
public:
    using Objects = RegistrationMaps<TagTarget>::Targets;
    using Windows = RegistrationMaps<QObject>::Targets;

    /// What a push reaches through one name; null pointers where there is nothing.
    struct Stop
    {
        TagEntry *entry = nullptr;
        const Objects *objects = nullptr;
        const Windows *windows = nullptr;
    };

    /// The names of one reference, in the order they were joined; most references have one.
    class alignas(64) Route
    {
    public:
        int size() const { return m_size; }
        const Stop &stop(int i) const { return i == 0 ? m_first : m_cold->more[i - 1]; }
        const QString &name(int i) const { return m_cold->names[i]; }
        /// Taking the reference reads nothing; under a `Pin` it stays valid when the route
        /// changes or goes.
        const QVector<QString> &names() const { return m_cold->names; }

    private:
        friend class TagRoutes;
        // Rarely read: the reference itself, the names, the stops after the first.
        struct Cold
        {
            QString ref;
            QVector<QString> names;
            QVector<Stop> more;
        };
        static constexpr int shortRefSize = 11;

        Stop &stop(int i) { return i == 0 ? m_first : m_cold->more[i - 1]; }
        bool isUsed() const { return m_size > 0; }
        bool isFor(QStringView ref) const;
        QStringView ref() const;

        int m_size = 0; ///< 0: a free place of the table
        /// The reference's length, or `longRef` when it is longer than `shortRefSize`.
        quint16 m_refSize = 0;
        char16_t m_shortRef[shortRefSize] = {}; ///< the reference when it is this short
        Stop m_first;
        std::unique_ptr<Cold> m_cold;
    };

    /// Keeps the names of routes that change or go alive while it lives, so that a caller
    /// may hold on to `Route::names` across calls out. Pins may nest.
    class Pin
    {
    public:
        explicit Pin(TagRoutes &routes);
        ~Pin();
        Pin(const Pin &) = delete;
        Pin &operator=(const Pin &) = delete;

    private:
        TagRoutes &m_routes;
    };

    /// Observes the three for the rest of its life.
    TagRoutes(TagStore &tags, RegistrationMaps<TagTarget> &objects,
              RegistrationMaps<QObject> &windows);
    ~TagRoutes();
    TagRoutes(const TagRoutes &) = delete;
    TagRoutes &operator=(const TagRoutes &) = delete;

    /// Null when the reference stands for no name. Valid while `generation` stays the same.
    const Route *find(QStringView ref) const { return find(ref, hashOf(ref)); }
    /// As above, with the reference's `hashOf`.
    const Route *find(QStringView ref, uint hash) const;
    uint hashOf(QStringView ref) const;
    /// Starts fetching the place of a reference's hash into the caches, where its route lies
    /// unless others with nearby hashes came first.
    void prefetchRoute(uint hash) const { prefetch(&m_table[hash & (m_table.size() - 1)]); }
    /// Changes with every change of a route.
    quint64 generation() const { return m_generation; }

private:
    void nameChanged(const QString &name) override;
    void refChanged(const QString &ref) override;
    void allChanged() override;
    void build(const QString &ref, const QString &names);
    void drop(const QString &ref);
    void fill(Stop &stop, const QString &name) const;
    void retire(std::unique_ptr<Route::Cold> cold);
    /// The table position of the reference's route, or -1.
    int positionOf(QStringView ref, uint hash) const;
    /// Moves the route to a free place of the table.
    void place(Route route);
    void removeAt(int position);
    void grow();

    TagStore &m_tags;
    RegistrationMaps<TagTarget> &m_objects;
    RegistrationMaps<QObject> &m_windows;
    /// A power of two long, at most half full.
    std::vector<Route, LargeArrayAllocator<Route>> m_table;
    int m_routeCount = 0;
    uint m_seed = 0;
    QMultiHash<QString, QString> m_refsOfName; ///< name -> each reference standing for it
    quint64 m_generation = 0;
    int m_pins = 0;
    std::vector<std::unique_ptr<Route::Cold>> m_retired; ///< kept for the pins
};
