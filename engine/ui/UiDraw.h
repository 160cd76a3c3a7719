#pragma once
// Drawing the user interface: root canvases in draw order, each subtree depth-first (an object's graphics,
// then its children), with canvas-group alpha, RectMask2D clipping and Mask stencils.
namespace engine {

class Painter;
class GameObject;

// Draws every root canvas of the current scene (what the renderer's scene drawer calls).
void DrawUi(Painter& painter);
// Draws one subtree (an off-screen capture of one canvas or panel). Inactive subtrees draw nothing.
void DrawSubtree(Painter& painter, const GameObject* root);

}  // namespace engine
