// The stored "autodestruct" switch of trails and particle animators, held at run time as a state:
// 0 off, 1 armed, 2 armed and the effect has been seen (or had particles).
#pragma once

// Written as state != 0; reading true arms an unarmed state and keeps 1 or 2; reading false clears it.
template <class TransferFunction> void TransferAutodestructFlag(TransferFunction& transfer, int& state, const char* name)
{
    bool flag = state != 0;
    transfer.Transfer(flag, name);
    if (transfer.IsReading())
    {
        if (!flag)
            state = 0;
        else if (state == 0)
            state = 1;
    }
}
