// Views of a texture: what a shader reads, what a draw writes colour or depth
// into. A view keeps its texture alive.
#pragma once

#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"
#include "host/gpu/Texture2D.h"

namespace host {

template <typename Desc, ObjectKind Kind>
class View final : public GpuObject {
public:
    View(Texture2D* texture, const Desc& desc) : GpuObject(Kind), texture_(texture), desc_(desc) {}

    Texture2D* texture() const { return texture_.get(); }
    const Desc& desc() const { return desc_; }

private:
    ~View() override = default;

    Ref<Texture2D> texture_;
    Desc desc_;
};

using ShaderResourceView = View<ShaderResourceViewDesc, ObjectKind::ShaderResourceView>;
using RenderTargetView = View<RenderTargetViewDesc, ObjectKind::RenderTargetView>;
using DepthStencilView = View<DepthStencilViewDesc, ObjectKind::DepthStencilView>;

} // namespace host
