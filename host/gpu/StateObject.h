// Immutable pipeline states: each keeps the description it was made from,
// which the backends apply when a draw needs it.
#pragma once

#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"

namespace host {

template <typename Desc, ObjectKind Kind>
class StateObject final : public GpuObject {
public:
    explicit StateObject(const Desc& desc) : GpuObject(Kind), desc_(desc) {}

    const Desc& desc() const { return desc_; }

private:
    ~StateObject() override = default;

    Desc desc_;
};

using BlendState = StateObject<BlendDesc, ObjectKind::BlendState>;
using DepthStencilState = StateObject<DepthStencilDesc, ObjectKind::DepthStencilState>;
using RasterizerState = StateObject<RasterizerDesc, ObjectKind::RasterizerState>;
using SamplerState = StateObject<SamplerDesc, ObjectKind::SamplerState>;

} // namespace host
