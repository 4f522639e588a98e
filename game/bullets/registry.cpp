// The bullet code's rows of the dispatch table.
#include "bridge/dispatch.h"
#include "game/bullets/bullets.h"

namespace {

using bridge::carried;
// Ties guest addresses to the C++ functions that carry the bullet and effect code, so that a call
// made by address can be led to its function. The rows go into one constant array, a registrar
// built from that array presents them under the name "game/bullets", and a small accessor gives
// other code a handle on the registrar. A lookup by address then yields a row with its name, and
// the row can be traced back to this group. The rows are not sorted by address: the explosion rows
// from 0x8C080238 come after 0x8C08154C, so nothing may search the array as if it were ordered.
const bridge::DispatchRow kRows[] = {
    carried<0x8C07C3AC, &game::bulletVanish>("bulletVanish"),
    carried<0x8C07C41C, &game::absorbSparkDraw>("absorbSparkDraw"),
    carried<0x8C07C558, &game::absorbSparkUpdate>("absorbSparkUpdate"),
    carried<0x8C07C648, &game::bulletAbsorb>("bulletAbsorb"),
    carried<0x8C07C7A4, &game::bulletAbsorbed>("bulletAbsorbed"),
    carried<0x8C07C7B0, &game::bulletSpinDraw>("bulletSpinDraw"),
    carried<0x8C07C874, &game::bulletSpinUpdate>("bulletSpinUpdate"),
    carried<0x8C07C964, &game::bulletSpinCreate>("bulletSpinCreate"),
    carried<0x8C07CA3C, &game::bulletSpinFireAt>("bulletSpinFireAt"),
    carried<0x8C07CA98, &game::bulletSpriteDraw>("bulletSpriteDraw"),
    carried<0x8C07CB6C, &game::bulletSpriteUpdate>("bulletSpriteUpdate"),
    carried<0x8C07CC7C, &game::bulletSpriteCreate>("bulletSpriteCreate"),
    carried<0x8C07CD90, &game::bulletSpriteFireAt>("bulletSpriteFireAt"),
    carried<0x8C07CE04, &game::bulletSpriteFireAt10404>("bulletSpriteFireAt10404"),
    carried<0x8C07CE2C, &game::bulletSpriteCreate10508>("bulletSpriteCreate10508"),
    carried<0x8C07CE54, &game::bulletSpriteFireAt10508>("bulletSpriteFireAt10508"),
    carried<0x8C07CE7C, &game::bulletSpriteFireAt10504>("bulletSpriteFireAt10504"),
    carried<0x8C07CEA4, &game::bulletDraw>("bulletDraw"),
    carried<0x8C07CF7C, &game::bulletUpdate>("bulletUpdate"),
    carried<0x8C07D08C, &game::bulletCreate>("bulletCreate"),
    carried<0x8C07D154, &game::bulletFireAt>("bulletFireAt"),
    carried<0x8C07D1B8, &game::bulletFire>("bulletFire"),
    carried<0x8C07D1D4, &game::bulletFireAt10308>("bulletFireAt10308"),
    carried<0x8C07D1F0, &game::bulletFireAt1030c>("bulletFireAt1030c"),
    carried<0x8C07DB84, &game::linkBulletDraw>("linkBulletDraw"),
    carried<0x8C07DD34, &game::linkBulletUpdate>("linkBulletUpdate"),
    carried<0x8C07E144, &game::linkBulletCreate>("linkBulletCreate"),
    carried<0x8C0811A4, &game::effectSpriteDraw>("effectSpriteDraw"),
    carried<0x8C08121C, &game::effectSpriteDrawDepth>("effectSpriteDrawDepth"),
    carried<0x8C081294, &game::effectSpriteDrawPlain>("effectSpriteDrawPlain"),
    carried<0x8C0812E8, &game::followUpdate>("followUpdate"),
    carried<0x8C081380, &game::effectFollow>("effectFollow"),
    carried<0x8C081470, &game::effectFollowScaled>("effectFollowScaled"),
    carried<0x8C0814C0, &game::burstUpdate>("burstUpdate"),
    carried<0x8C08154C, &game::effectBurst>("effectBurst"),
    // The effects.
    carried<0x8C080238, &game::explosionDraw>("explosionDraw"),
    carried<0x8C0803C8, &game::explosionUpdate>("explosionUpdate"),
    carried<0x8C080578, &game::effectExplosion>("effectExplosion"),
    carried<0x8C0806F0, &game::effectDriftDraw>("effectDriftDraw"),
    carried<0x8C0807E0, &game::effectDriftUpdate>("effectDriftUpdate"),
    carried<0x8C080908, &game::effectDriftCreate>("effectDriftCreate"),
    carried<0x8C080A70, &game::explosionRing>("explosionRing"),
    carried<0x8C080C28, &game::explosionRingKind2>("explosionRingKind2"),
    carried<0x8C080C44, &game::explosionRingKind82>("explosionRingKind82"),
    carried<0x8C080C64, &game::explosionBurstFixed>("explosionBurstFixed"),
    carried<0x8C080DB4, &game::explosionBurst>("explosionBurst"),
    carried<0x8C080F3C, &game::particleDraw>("particleDraw"),
    carried<0x8C080FBC, &game::particleUpdate>("particleUpdate"),
    carried<0x8C081038, &game::effectParticle>("effectParticle"),
    carried<0x8C0810E4, &game::effectParticles>("effectParticles"),
    carried<0x8C08163C, &game::shockRingDraw>("shockRingDraw"),
    carried<0x8C081740, &game::shockRingVertices>("shockRingVertices"),
    carried<0x8C0818CC, &game::shockRingUpdate>("shockRingUpdate"),
    carried<0x8C081A10, &game::shockRingFree>("shockRingFree"),
    carried<0x8C081A1C, &game::shockRingCreate>("shockRingCreate"),
    carried<0x8C081BF4, &game::shockRingFire>("shockRingFire"),
    carried<0x8C082648, &game::chargeParticleDraw>("chargeParticleDraw"),
    carried<0x8C082714, &game::chargeParticleUpdate>("chargeParticleUpdate"),
    carried<0x8C08284C, &game::chargeParticleCreate>("chargeParticleCreate"),
    carried<0x8C082918, &game::chargeParticlePlayer>("chargeParticlePlayer"),
    carried<0x8C08359C, &game::flashDraw>("flashDraw"),
    carried<0x8C08360C, &game::flashUpdate>("flashUpdate"),
    carried<0x8C083690, &game::effectFlash>("effectFlash"),
    carried<0x8C081CE4, &game::leftBandSpriteDraw>("leftBandSpriteDraw"),
    carried<0x8C081D1C, &game::leftBandSpriteUpdate>("leftBandSpriteUpdate"),
    carried<0x8C081D84, &game::leftBandSpriteCreate>("leftBandSpriteCreate"),
    carried<0x8C081DC0, &game::leftBandDraw>("leftBandDraw"),
    carried<0x8C081E28, &game::leftBandUpdate>("leftBandUpdate"),
    carried<0x8C081F4C, &game::leftBandCreate>("leftBandCreate"),
};
// Must stay below kRows. Objects at namespace scope in one file are initialised in the order of
// their definitions, so the rows are ready by the time this constructor reads them. The string is
// the group name that bridge::subsystem_of gives back for a row of this table, and a change to it
// shows up wherever that name is compared. Both objects are const and sit in an unnamed namespace,
// so no other file can name them.
const bridge::Registrar kRegistrar("game/bullets", kRows);

} // namespace

namespace game::bullets {
// The registrar has internal linkage, so this address is the way for another file to refer to it.
// The pointer is untyped because a caller needs no more than the reference itself. If this code is
// linked from a static library, a linker takes the object file in only when something needs one of
// its symbols. A use of this function is such a need, and without one the registrar would be
// dropped together with its rows. The registrar has static storage, so the caller must not free
// the pointer.
const void* registry() { return &kRegistrar; }
} // namespace game::bullets
