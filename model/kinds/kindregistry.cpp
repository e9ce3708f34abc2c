#include "model/kinds/kindregistry.h"

#include "model/measurementkind.h"

namespace mensorix {

namespace {

// A kind text the program does not know: drawn as nothing, exported as
// nothing, never grabbed.
class UnknownKind : public KindType {
public:
    const QString& text() const override
    {
        static const QString none;
        return none;
    }
    bool known() const override { return false; }
    void read(KindReader&) const override { }
    bool numbered() const override { return false; }
    std::optional<ExportGeometry> exportGeometry(const MeasurementTable&, int, int) const override
    {
        return std::nullopt;
    }
    void drawFromCells(
        KindPainter&, const MeasurementTable&, const NumberTexts&, int) const override
    {
    }
};

struct Registry {
    Registry()
    {
        // One line a kind; the statistics list the kinds in this order.
        add(makeReferenceKind());
        add(makeSeparateSegmentKind());
        add(makeConnectedSegmentsKind());
        add(makePolygonAreaKind());
        add(makeRoundAreaKind());
        add(makeAngleKind());
        add(makeArrowKind());
        add(makeTextKind());
        add(makeCountPointKind());
    }
    void add(std::unique_ptr<KindType> kind)
    {
        known.push_back(kind.get());
        owned.push_back(std::move(kind));
    }

    std::vector<std::unique_ptr<KindType>> owned;
    std::vector<const KindType*> known;
    UnknownKind unknown;
};

const Registry& registry()
{
    static const Registry kinds;
    return kinds;
}

} // namespace

const KindType& kindType(const QString& text)
{
    const Registry& kinds = registry();
    if (text.isEmpty())
        return kinds.unknown;
    for (const KindType* kind : kinds.known) {
        if (kind->text() == text)
            return *kind;
    }
    return kinds.unknown;
}

const KindType& unknownKind()
{
    return registry().unknown;
}

const std::vector<const KindType*>& knownKinds()
{
    return registry().known;
}

bool isAreaKind(const QString& kind)
{
    return kindType(kind).isArea();
}

} // namespace mensorix
