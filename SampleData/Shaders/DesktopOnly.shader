// A shader written for desktop OpenGL only: its one pass has a vertex program for that renderer
// and none for the phone's, so the phone cannot run it and draws it with the error shader.
Shader "Sample/DesktopOnly" {
    SubShader {
        Pass {
            Program "vp" {
                SubProgram "opengl " {
                    "!!ARBvp1.0
                    MOV result.position, vertex.position;
                    END"
                }
            }
            SetTexture [_MainTex] { combine texture }
        }
    }
    Fallback Off
}
