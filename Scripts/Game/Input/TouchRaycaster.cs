using System.Collections.Generic;
using TalmarEngine;

// Turns the device's touches into touch messages for the objects under each finger: it casts a ray
// through the finger into the scene and tells every collider the finger has hit since it went down
// that the finger went down on it, moves, or was lifted over it or elsewhere. A fast swipe (more
// than SwipeDistance pixels between two events of a finger) releases both thumb sticks and starts
// the finger's hit list afresh.
public class TouchRaycaster : MonoBehaviour
{
    public const float SwipeDistance = 170f;

    public Camera raycastCamera;
    public List<TouchRecord> activeTouches;
    public GameObject leftStickObject;
    public GameObject rightStickObject;
    public GameObject gameControllerObject;

    public TouchRaycaster()
    {
        activeTouches = new List<TouchRecord>();
    }

    void Start()
    {
        FindTouchTargets();
    }

    void Update()
    {
        TrackTouches();
    }

    public void FindTouchTargets()
    {
        if (!raycastCamera)
            raycastCamera = Camera.main;
        leftStickObject = GameObject.FindGameObjectWithTag(GameTags.LeftStickTag);
        rightStickObject = GameObject.FindGameObjectWithTag(GameTags.RightStickTag);
        gameControllerObject = GameObject.FindGameObjectWithTag(GameTags.PlayerTag);
    }

    public void TrackTouches()
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; i++)
        {
            Touch touch = Input.GetTouch(i);
            switch (touch.phase)
            {
                case TouchPhase.Began:
                    TouchBegan(touch);
                    break;
                case TouchPhase.Moved:
                    TouchMoved(touch);
                    break;
                case TouchPhase.Ended:
                case TouchPhase.Canceled:
                    TouchEnded(touch);
                    break;
            }
        }
    }

    public void RaycastTouch(TouchRecord record)
    {
        RaycastHit[] hits = CastRay(record.touch);
        for (int i = 0; i < hits.Length; i++)
        {
            Collider hit = hits[i].collider;
            if (!hit || record.colliders.Contains(hit))
                continue;
            record.colliders.Add(hit);
            hit.gameObject.SendMessage("OnTouchBegan", record.touch, SendMessageOptions.DontRequireReceiver);
        }
    }

    RaycastHit[] CastRay(Touch touch)
    {
        if (!raycastCamera)
            return new RaycastHit[0];
        Vector2 p = touch.position;
        Ray ray = raycastCamera.ScreenPointToRay(new Vector3(p.x, p.y, 0f));
        // Every hit counts, over any distance, on every layer but the ignore-raycast one.
        return Physics.RaycastAll(ray);
    }

    void TouchBegan(Touch touch)
    {
        var record = new TouchRecord();
        record.touch = touch;
        RaycastTouch(record);
        activeTouches.Add(record);
        record.lastPosition = touch.position;
    }

    void TouchMoved(Touch touch)
    {
        // A receiver may lift the behaviour's own object; a copy of the list keeps the walk sound.
        TouchRecord[] records = activeTouches.ToArray();
        foreach (TouchRecord record in records)
        {
            if (record.touch.fingerId != touch.fingerId)
                continue;
            record.touch = touch;
            record.moved = true;
            foreach (Collider hit in record.colliders.ToArray())
                if (hit)
                    hit.gameObject.SendMessage("OnTouchMoved", touch, SendMessageOptions.DontRequireReceiver);
            if (!this)
                return;
            float distance = Vector2.Distance(touch.position, record.lastPosition);
            if (distance > SwipeDistance && gameControllerObject && leftStickObject && rightStickObject)
            {
                var info = new TouchInfo(touch, true);
                leftStickObject.SendMessage("OnTouchEnded", info, SendMessageOptions.DontRequireReceiver);
                if (rightStickObject)
                    rightStickObject.SendMessage("OnTouchEnded", info, SendMessageOptions.DontRequireReceiver);
                if (!this)
                    return;
                record.colliders.Clear();
                RaycastTouch(record);
                if (!this)
                    return;
            }
            record.lastPosition = touch.position;
        }
    }

    void TouchEnded(Touch touch)
    {
        RaycastHit[] hits = CastRay(touch);
        int index = 0;
        while (index < activeTouches.Count)
        {
            TouchRecord record = activeTouches[index];
            if (record.touch.fingerId != touch.fingerId)
            {
                index++;
                continue;
            }
            // The record leaves the list before its messages go out, so a receiver that starts or
            // ends touches finds the list as it will be.
            int last = activeTouches.Count - 1;
            activeTouches[index] = activeTouches[last];
            activeTouches.RemoveAt(last);
            foreach (Collider hit in record.colliders)
            {
                if (!hit)
                    continue;
                bool over = false;
                for (int h = 0; h < hits.Length; h++)
                    if (hits[h].collider == hit)
                    {
                        over = true;
                        hit.gameObject.SendMessage("OnTouchEnded", new TouchInfo(touch, record.moved),
                                                   SendMessageOptions.DontRequireReceiver);
                        break;
                    }
                if (!over && hit)
                    hit.gameObject.SendMessage("OnTouchEndedOutside", new TouchInfo(touch, record.moved),
                                               SendMessageOptions.DontRequireReceiver);
            }
            if (!this)
                return;
        }
    }
}
