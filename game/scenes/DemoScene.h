#pragma once
// "Demo": a lit sphere, a Chinese label and a button named "demo" that counts its clicks. A
// quick check that the window, renderer, text and input work (vornaxis --scene Demo).

void RegisterDemoScene();
