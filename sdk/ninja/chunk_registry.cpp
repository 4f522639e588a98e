// The chunk models' rows of the dispatch table, one per native that has a
// guest address; the natives still waiting for one are listed by name.
#include "bridge/dispatch.h"
#include "sdk/ninja/chunk.h"

namespace {

using bridge::carried;
const bridge::DispatchRow kRows[] = {
    carried<0x8C011F24, &game::njSetkmColorMode>("njSetkmColorMode"),
    carried<0x8C012044, &game::njSetkmCnkTextureNum>("njSetkmCnkTextureNum"),
    carried<0x8C017C28, &game::njCnkEasyPolygonClip>("njCnkEasyPolygonClip"),
    carried<0x8C017DEC, &game::njCnkEasyPolygonNearClip>("njCnkEasyPolygonNearClip"),
    carried<0x8C01835C, &game::njCnkEasyPolygon>("njCnkEasyPolygon"),
    carried<0x8C018F1C, &game::njCnkEasyTextureClip>("njCnkEasyTextureClip"),
    carried<0x8C019140, &game::njCnkEasyTextureNearClip>("njCnkEasyTextureNearClip"),
    carried<0x8C0196FC, &game::njCnkEasyTexture>("njCnkEasyTexture"),
    carried<0x8C019890, &game::njCnkEasyVertexVD8>("njCnkEasyVertexVD8"),
    carried<0x8C0199D4, &game::njCnkEasyVertexVND8>("njCnkEasyVertexVND8"),
    carried<0x8C019B60, &game::njCnkEasyVertexVN>("njCnkEasyVertexVN"),
    carried<0x8C019CD0, &game::njCnkEasyPlist>("njCnkEasyPlist"),
    carried<0x8C01A0E4, &game::njCnkEasyVlist>("njCnkEasyVlist"),
    carried<0x8C01A23A, &game::njCnkEasyDrawModel>("njCnkEasyDrawModel"),
    carried<0x8C02F270, &game::njCnkModelClip>("njCnkModelClip"),
    carried<0x8C02F2E0, &game::njCnkSetMaterial>("njCnkSetMaterial"),
};
const bridge::Registrar kRegistrar("ninja chunks", kRows);

} // namespace

namespace game::ninja {
const void* chunk_registry() { return &kRegistrar; }
} // namespace game::ninja
