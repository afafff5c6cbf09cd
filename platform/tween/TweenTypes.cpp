/*
 * Describes curve keys and curves to the global type registry, pairing each field name with the
 * member that holds it.
 */
#include "platform/engine/TypeRegistry.h"
#include "platform/tween/Curve.h"

namespace quarnel {

void RegisterTweenTypes() {
  auto& types = TypeRegistry::global();
  types.Register<CurveKey>("CurveKey")
      .Field("time", &CurveKey::time)
      .Field("value", &CurveKey::value)
      .Field("inTangent", &CurveKey::inTangent)
      .Field("outTangent", &CurveKey::outTangent);
  types.Register<Curve>("Curve").Field("keys", &Curve::keys);
}

}  // namespace quarnel
